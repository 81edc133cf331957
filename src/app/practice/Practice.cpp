/*
 * Builds the practice part of the window. The presenter owns a PracticeFlow, built with hooks that
 * reach back into the core's state, into keyboard and board presenters through the links, and onto
 * Qt timers. It wires flow signals to drawing methods and the side panel's controls to flow calls.
 * What it draws: board markers and the bellows label of the step waited for, red flashes on wrong
 * buttons, the result text, the section colouring of the display lists, the tempo caption and a
 * progress chart that PendingChart draws only at the chart's next paint. showCaptions redraws all
 * of this and runs again each time a language is loaded.
 */
#include "app/practice/Practice.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <optional>
#include <utility>

#include "accordion/Grid.h"
#include "app/Form1.h"
#include "app/Window.h"
#include "app/board/BoardPresenter.h"
#include "app/controls/CheckBox.h"
#include "app/controls/CommandButton.h"
#include "app/controls/ControlBase.h"
#include "app/controls/ListBox.h"
#include "app/controls/SimpleControls.h"
#include "app/keyboard/KeyboardPresenter.h"
#include "app/library/LibraryPresenter.h"
#include "app/practice/ProgressPicture.h"
#include "core/Core.h"
#include "core/PracticeFlow.h"
#include "records/PracticeHistory.h"

namespace zondrel::app::practice {

// The rules this part of the window shows, by their own names.
using namespace zondrel::records;

namespace {

constexpr std::uint32_t kPushMarker = 0x00FFC860;  // light blue, &H00BBGGRR
constexpr std::uint32_t kWrongFlash = 0x002020E0;  // red
constexpr std::uint32_t kSectionRow = 0x00606020;  // dark teal under rows of the section
constexpr int kFlashMs = 400;
constexpr int kHintMs = 900;

// Seconds are truncated and padded to two digits, e.g. 125400 ms gives 125 s, shown as "2:05".
QString minutes(std::int64_t ms) {
  const std::int64_t s = ms / 1000;
  return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

// The chart sits in the side panel, out of sight most of the time: it is drawn when it is next
// painted, from the latest runs.
class PendingChart : public QObject {
 public:
  // The chart is the parent, so the filter is deleted with it, and the filter sees every event
  // sent to the chart.
  explicit PendingChart(app::PictureBox* chart) : QObject(chart), chart_(chart) {
    chart->installEventFilter(this);
  }
  // Only the latest runs and texts are kept; update() asks for a paint, so several calls before
  // that paint cost one drawing.
  void set(std::vector<PracticeRun> runs, ProgressTexts texts) {
    runs_ = std::move(runs);
    texts_ = std::move(texts);
    waiting_ = true;
    chart_->update();
  }

 protected:
  // Returning false lets the paint go on to the chart itself; the picture is drawn at the chart's
  // size as of that paint.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (waiting_ && watched == chart_ && event->type() == QEvent::Paint) {
      // Cleared first, so later paints reuse the picture until set is called again.
      waiting_ = false;
      chart_->setPicture(QPixmap::fromImage(drawProgress(runs_, chart_->size(), texts_)));
    }
    return false;
  }

 private:
  app::PictureBox* chart_;
  std::vector<PracticeRun> runs_;
  ProgressTexts texts_;
  bool waiting_ = false;
};

// flow_ is declared after core_, window_, ui_ and links_, which hooks() uses, and chart_ after
// ui_, whose chart it takes; reordering those members would hand uninitialised references to the
// flow.
PracticePresenter::PracticePresenter(core::Core& core, Window& window, PracticeWidgets widgets,
                                     PracticeLinks links, QObject* parent)
    : QObject(parent),
      core_(core),
      window_(window),
      ui_(std::move(widgets)),
      links_(std::move(links)),
      flow_(core.player(), core.practice(), core.midi(), core.voices(),
            core.work().path(kHistoryFile), hooks()),
      chart_(new PendingChart(ui_.chart)) {
  connectFlow();
  connectControls();
  // The connections only report later changes, so the flow is seeded here with what the check
  // boxes show now.
  flow_.setFixedInstrument(ui_.fixedInstrument->value());
  flow_.setMetronome(ui_.metronome->value());
  flow_.setCountIn(ui_.countIn->value());
  window_.onLanguageLoaded([this] { showCaptions(); });
  showCaptions();
}

QString PracticePresenter::tr(const char* key, const char* english) const {
  return window_.text(key, QString::fromUtf8(english));
}

core::PracticeFlow::Hooks PracticePresenter::hooks() {
  core::PracticeFlow::Hooks h;
  core::Core& core = core_;
  // A button is playable when its note text parses to a positive number; empty or non-numeric text
  // parses as 0 and counts as not playable.
  h.playable = [&core](int button) {
    return core.state().buttonNotes[static_cast<std::size_t>(button)].trimmed().toInt() > 0;
  };
  h.perform = [&flow = core.playbackFlow()](const Tick& tick) { flow.perform(tick); };
  // Reports whether any keys were marked by the mouse; only then are their colours reset and the
  // count cleared.
  h.releaseMouseMarks = [this] {
    if (core_.state().markedKeys == 0) return false;
    links_.resetKeyColours();
    core_.state().markedKeys = 0;
    return true;
  };
  h.later = [this](int ms, std::function<void()> action) {
    // With this as context, a pending action is dropped if the presenter is destroyed before the
    // timeout.
    QTimer::singleShot(ms, Qt::PreciseTimer, this, std::move(action));
  };
  return h;
}

void PracticePresenter::connectFlow() {
  using F = core::PracticeFlow;
  connect(&flow_, &F::targetChanged, this, &PracticePresenter::showTarget);
  connect(&flow_, &F::countsChanged, this, &PracticePresenter::showCounts);
  // A finished run shows its counts with the run's own time.
  connect(&flow_, &F::runFinished, this,
          [this](const WaitCounts& counts) { showCounts(counts, counts.ms); });
  connect(&flow_, &F::wrongButtons, this, &PracticePresenter::flash);
  connect(&flow_, &F::wrongDirection, this, &PracticePresenter::hintDirection);
  connect(&flow_, &F::listeningChanged, this, &PracticePresenter::listen);
  connect(&flow_, &F::tempoChanged, this, &PracticePresenter::showTempo);
  // The flow ended the ramp itself, so only the box is unticked here.
  connect(&flow_, &F::rampStopped, this, [this] { ui_.ramp->setValueQuietly(false); });
  connect(&flow_, &F::sectionChanged, this, &PracticePresenter::showSection);
  connect(&flow_, &F::progressChanged, this, &PracticePresenter::drawChart);
  connect(&flow_, &F::notice, this, [this](const QString& message) { window_.notify(message); });
  connect(&flow_, &F::refused, this, [this] { window_.beep(); });
}

void PracticePresenter::connectControls() {
  connect(&core_, &core::Core::chordPlayed, &flow_, &core::PracticeFlow::chordPlayed);
  connect(ui_.fixedInstrument, &QAbstractButton::toggled, &flow_,
          &core::PracticeFlow::setFixedInstrument);
  connect(ui_.metronome, &app::CheckBox::clickEvent, this,
          [this] { flow_.setMetronome(ui_.metronome->value()); });
  connect(ui_.countIn, &app::CheckBox::clickEvent, this,
          [this] { flow_.setCountIn(ui_.countIn->value()); });
  // The flow steps the value; showCaptions then redraws every caption, the changed one among them.
  connect(ui_.accent, &QAbstractButton::clicked, this, [this] {
    flow_.nextAccent();
    showCaptions();
  });
  connect(ui_.volume, &QAbstractButton::clicked, this, [this] {
    flow_.nextVolume();
    showCaptions();
  });
  connect(ui_.ramp, &app::CheckBox::clickEvent, this, [this] { flow_.setRamp(ui_.ramp->value()); });
  connect(ui_.rampStep, &QAbstractButton::clicked, this, [this] {
    flow_.nextRampStep();
    showCaptions();
  });
  // Both ends of a section come from the notes list's current index.
  connect(ui_.sectionFrom, &QAbstractButton::clicked, this,
          [this] { flow_.sectionFrom(ui_.notes->listIndex()); });
  connect(ui_.sectionTo, &QAbstractButton::clicked, this,
          [this] { flow_.sectionTo(ui_.notes->listIndex()); });
  connect(ui_.wholeRecord, &QAbstractButton::clicked, &flow_, &core::PracticeFlow::wholeRecord);
  connect(ui_.playForMe, &QAbstractButton::clicked, &flow_, &core::PracticeFlow::playForMe);
  connect(ui_.hands, &QAbstractButton::clicked, this, [this] {
    flow_.setHands(nextHands(flow_.hands()));
    showHands();
  });
  // Another tuning unloads the record: a run in progress ends first, while it is still known.
  connect(ui_.tuningList, &app::ListBox::clickEvent, &flow_, &core::PracticeFlow::recordLeaving);
  for (app::ListBox* list : {ui_.notes, ui_.numbers}) {
    connect(list, &QListWidget::itemPressed, this, [this, list](QListWidgetItem* item) {
      // The modifiers are read as the press is handled, so Shift held at the press decides.
      const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
      flow_.rowPressed(list->QListWidget::row(item), shift);
    });
  }
}

void PracticePresenter::showCounts(const WaitCounts& c, std::int64_t ms) {
  // Four lines, e.g. firstTry 7 of steps 10 reads "Right at the first try: 7 of 10".
  const QStringList lines{tr("practice.resultFirstTry", "Right at the first try: %1 of %2")
                              .arg(c.firstTry)
                              .arg(c.steps),
                          tr("practice.resultWrong", "Wrong notes: %1").arg(c.wrongNotes),
                          tr("practice.resultBellows", "Bellows errors: %1").arg(c.bellowsErrors),
                          tr("practice.resultTime", "Time: %1").arg(minutes(ms))};
  ui_.result->setCaption(lines.join(u'\n'));
}

// The bellows label of the step waited for; nothing shows when none is.
void PracticePresenter::showBellows(std::optional<bool> push) {
  // Both captions are rebuilt on every call, which also brings back the plain text after a
  // direction hint.
  ui_.pull->setCaption(QStringLiteral("\u25C0 %1 \u25B6").arg(tr("practice.pull", "PULL")));
  ui_.push->setCaption(QStringLiteral("\u25B6 %1 \u25C0").arg(tr("practice.push", "PUSH")));
  // An empty optional equals neither false nor true, so both labels hide when no step is waited
  // for.
  ui_.pull->setVisible(push == false);
  ui_.push->setVisible(push == true);
  // The label shown is raised above any widget that overlaps it.
  if (push) (*push ? ui_.push : ui_.pull)->raise();
}

void PracticePresenter::showTarget(const std::vector<int>& buttons, bool push) {
  // Markers of the previous step are cleared first; an empty target leaves none and hides both
  // bellows labels.
  window_.hideMarkers();
  if (buttons.empty()) {
    showBellows(std::nullopt);
    return;
  }
  // Marker numbers start at 1 and are taken only by treble buttons, e.g. buttons {bass, a, b} give
  // markers 1 and 2; past kMaxVoices the rest are left unmarked.
  int marker = 1;
  for (int b : buttons) {
    // The markers lie over the treble; the left hand's buttons are not on the board.
    if (accordion::isBassIndex(b)) continue;
    if (marker > kMaxVoices) break;
    window_.showMarker(marker++, b, window_.boardButton(b)->caption(), 0,
                       push ? kPushMarker : Window::kMarkerYellow);
  }
  showBellows(push);
}

void PracticePresenter::showCurrentTarget() {
  const WaitJudge& judge = flow_.practice().judge;
  // When not waiting, the empty target hides markers and labels, and the bellows direction is
  // ignored.
  showTarget(flow_.waiting() ? judge.target() : std::vector<int>{}, judge.targetPush());
}

// Rows of the section in their own colour in both display lists.
void PracticePresenter::showSection() {
  const auto& section = core_.player().section();
  for (app::ListBox* list : {ui_.notes, ui_.numbers}) {
    for (int row = 0; row < list->rowCount(); ++row) {
      // Positions are 1-based: with a section 3..5, rows 2, 3 and 4 take the section colour;
      // without a section every row gets the empty default back.
      const int position = row + 1;
      const bool inside = section && position >= section->first && position <= section->last;
      const QVariant wanted =
          inside ? QVariant(QBrush(app::colourFromBgr(kSectionRow))) : QVariant();
      // Rows already right are left alone: each change is a message to the view.
      QListWidgetItem* item = list->item(row);
      if (item->data(Qt::BackgroundRole) != wanted) item->setData(Qt::BackgroundRole, wanted);
    }
  }
  ui_.section->setCaption(
      section ? tr("practice.rows", "Section: rows %1 to %2").arg(section->first).arg(section->last)
              : tr("practice.allRows", "Section: all rows"));
}

// The tempo caption: the ramp's progress while one runs.
void PracticePresenter::showTempo() {
  // The same text goes to tempo and tempoShadow.
  const Practice& pr = flow_.practice();
  const int percent = core_.player().tempoPercent();
  // The ramp's two tempos leave no room for the word.
  const QString text =
      pr.ramp.active() ? QStringLiteral("%1% \u2192 %2%").arg(percent).arg(pr.ramp.target() / 50)
                       : QStringLiteral("Tempo: %1%").arg(percent);
  ui_.tempo->setCaption(text);
  ui_.tempoShadow->setCaption(text);
}

void PracticePresenter::drawChart() {
  // Without a chosen file the chart's title falls back to the word for progress.
  const QString lesson = core_.player().chosenFile();
  ProgressTexts texts{lesson.isEmpty() ? tr("practice.progress", "Progress")
                                       : library::shortRecordName(lesson, core_.state().txtExt),
                      tr("practice.firstTryLine", "Right at the first try"),
                      tr("practice.tempoLine", "Tempo"), tr("practice.noRuns", "No runs yet")};
  chart_->set(flow_.progressRuns(), std::move(texts));
}

void PracticePresenter::flash(const std::vector<int>& buttons) {
  std::vector<int> treble = buttons;
  // Bass buttons are not on the board, so only treble buttons flash.
  std::erase_if(treble, [](int b) { return accordion::isBassIndex(b); });
  for (int b : treble) window_.boardButton(b)->setBackColor(kWrongFlash);
  // The list is copied into the timer; after kFlashMs a button gets the key colour back only if it
  // is still red, so a colour set meanwhile stays.
  QTimer::singleShot(kFlashMs, Qt::PreciseTimer, this, [this, buttons = treble] {
    for (int b : buttons) {
      CommandButton* button = window_.boardButton(b);
      if (button->backColor() == kWrongFlash) button->setBackColor(core_.state().keyColour);
    }
  });
}

void PracticePresenter::hintDirection(bool push) {
  // Only the caption changes; the hint stays until the timer redraws the target, and if waiting
  // has ended by then it stays until the next showBellows.
  app::Label* label = push ? ui_.push : ui_.pull;
  label->setCaption(push ? tr("practice.pushHint", "PUSH!") : tr("practice.pullHint", "PULL!"));
  QTimer::singleShot(kHintMs, Qt::PreciseTimer, this, [this] {
    if (flow_.waiting()) showCurrentTarget();
  });
}

// While a run listens, the program is in practice and keyboard play's keys are read.
void PracticePresenter::listen(bool listening) {
  // Starting sets the mode before the keys are read; stopping undoes the two in reverse order.
  if (listening) {
    core_.resumeMode(core::ProgramMode::Practice);
    links_.startPracticeKeys();
    return;
  }
  links_.stopPracticeKeys();
  core_.resumeMode(core::ProgramMode::FreePlay);
}

void PracticePresenter::showHands() {
  switch (flow_.hands()) {
    case Hands::Both:
      ui_.hands->setCaption(tr("practice.handsBoth", "Both hands"));
      break;
    case Hands::Right:
      ui_.hands->setCaption(tr("practice.handsRight", "Right hand"));
      break;
    case Hands::Left:
      ui_.hands->setCaption(tr("practice.handsLeft", "Left hand"));
      break;
  }
  ui_.hands->setToolTip(
      tr("practice.handsTip", "Which hand wait mode waits for; the program plays the other hand"));
}

void PracticePresenter::showCaptions() {
  const Practice& pr = flow_.practice();
  ui_.title->setCaption(tr("practice.title", "Practice"));
  ui_.metronome->setText(tr("practice.metronome", "Metronome"));
  ui_.countIn->setText(tr("practice.countIn", "Count-in"));
  ui_.accent->setCaption(tr("practice.accent", "Accent: %1").arg(pr.metronome.accentEvery));
  ui_.volume->setCaption(tr("practice.volume", "Volume: %1").arg(pr.metronome.volume));
  ui_.ramp->setText(tr("practice.ramp", "Tempo ramp"));
  ui_.rampStep->setCaption(tr("practice.rampStep", "Step: %1%").arg(pr.rampStep / 50));
  ui_.sectionFrom->setCaption(tr("practice.from", "From here"));
  ui_.sectionTo->setCaption(tr("practice.to", "To here"));
  ui_.wholeRecord->setCaption(tr("practice.whole", "All rows"));
  ui_.playForMe->setCaption(tr("practice.playForMe", "Play it for me"));
  showHands();
  ui_.section->setToolTip(
      tr("practice.sectionTip", "Shift-click a row of the list to mark a section"));
  showSection();
  // A running step is drawn again; otherwise the result is redrawn only if one is already shown,
  // so a fresh start shows none.
  if (flow_.running()) {
    showCurrentTarget();
  } else if (!ui_.result->caption().isEmpty()) {
    showCounts(pr.judge.counts(), pr.judge.counts().ms);
  }
  drawChart();
  showTempo();
}

PracticePresenter* buildPractice(core::Core& core, app::Form1& form, app::Controls& ui,
                                 QObject* parent) {
  PracticeWidgets w;
  w.title = ui.PracticeTitle;
  w.metronome = ui.PracticeClick;
  w.countIn = ui.PracticeCountIn;
  w.accent = ui.PracticeAccent;
  w.volume = ui.PracticeVolume;
  w.ramp = ui.PracticeRamp;
  w.rampStep = ui.PracticeRampStep;
  w.sectionFrom = ui.PracticeFrom;
  w.sectionTo = ui.PracticeTo;
  w.wholeRecord = ui.PracticeWhole;
  w.section = ui.PracticeSection;
  w.playForMe = ui.PracticeHelp;
  w.hands = ui.PracticeHands;
  w.result = ui.PracticeResult;
  w.chart = ui.PracticeChart;
  w.pull = ui.PracticePull;
  w.push = ui.PracticePush;
  w.tempo = ui.Tempo;
  w.tempoShadow = ui.TempoShadow;
  w.fixedInstrument = ui.SaveInst;
  w.tuningList = ui.NoteList;
  w.notes = ui.NotenSchirm;
  w.numbers = ui.ZahlenSchirm;
  // The links read the board and keyboard presenters through p when called, not now, so those need
  // only exist by the time practice uses them.
  Presenters& p = form.presenters();
  PracticeLinks links{[&p] { p.board->resetKeyColours(); },
                      [&p] { p.keyboard->startPracticeKeys(); },
                      [&p] { p.keyboard->stopPracticeKeys(); }};
  return new PracticePresenter(core, form, std::move(w), std::move(links), parent);
}

}  // namespace zondrel::app::practice
