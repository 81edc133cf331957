#include "app/practice/Practice.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <optional>
#include <utility>

#include "app/Form1.h"
#include "app/board/NoteTableUi.h"
#include "app/controls/ControlBase.h"
#include "app/keyboard/KeyboardPlay.h"
#include "app/library/RecordListUi.h"
#include "app/playback/Playback.h"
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

QString minutes(std::int64_t ms) {
  const std::int64_t s = ms / 1000;
  return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// The chart sits in the side panel, out of sight most of the time: it is drawn when it is next
// painted, from the latest runs.
class PendingChart : public QObject {
 public:
  explicit PendingChart(app::PictureBox* chart) : QObject(chart), chart_(chart) {
    chart->installEventFilter(this);
  }
  void set(std::vector<PracticeRun> runs, ProgressTexts texts) {
    runs_ = std::move(runs);
    texts_ = std::move(texts);
    waiting_ = true;
    chart_->update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (waiting_ && watched == chart_ && event->type() == QEvent::Paint) {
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

// Connects the practice controls to the flow and draws what the flow tells: the markers and
// the bellows sign of the step waited for, flashes, the result, the section, the tempo and the
// progress chart.
}  // namespace

class PracticePresenter : public QObject {
 public:
  explicit PracticePresenter(app::Form1& form);
  core::PracticeFlow& flow() { return flow_; }

 private:
  core::PracticeFlow::Hooks hooks();
  void connectControls();
  void connectFlow();
  QString tr(const char* key, const char* english) const {
    return form_.text(key, QString::fromUtf8(english));
  }
  void showCounts(const WaitCounts& c, std::int64_t ms);
  void showBellows(std::optional<bool> push);
  void showTarget(const std::vector<int>& buttons, bool push);
  void showCurrentTarget();
  void showSection();
  void showTempo();
  void drawChart();
  void flash(const std::vector<int>& buttons);
  void hintDirection(bool push);
  void listen(bool listening);
  void showCaptions();

  app::Form1& form_;
  app::Controls& ui_;
  core::PracticeFlow flow_;
  PendingChart* chart_;
};

PracticePresenter::PracticePresenter(app::Form1& form)
    : QObject(&form),
      form_(form),
      ui_(form.ui()),
      flow_(form.player(), form.practice(), form.midi(), form.voices(),
            form.work().path(kHistoryFile), hooks()),
      chart_(new PendingChart(form.ui().PracticeChart)) {
  connectFlow();
  connectControls();
  flow_.setFixedInstrument(ui_.SaveInst->value());
  flow_.setMetronome(ui_.PracticeClick->value());
  flow_.setCountIn(ui_.PracticeCountIn->value());
  form_.onLanguageLoaded([this] { showCaptions(); });
  showCaptions();
}

core::PracticeFlow::Hooks PracticePresenter::hooks() {
  core::PracticeFlow::Hooks h;
  app::Form1& form = form_;
  h.playable = [&form](int button) {
    return form.state().buttonNotes[static_cast<std::size_t>(button)].trimmed().toInt() > 0;
  };
  h.perform = [&flow = form.core().playbackFlow()](const Tick& tick) { flow.perform(tick); };
  h.releaseMouseMarks = [&form] {
    if (form.state().markedKeys == 0) return false;
    board::ResetKeyColours(form);
    form.state().markedKeys = 0;
    return true;
  };
  h.later = [this](int ms, std::function<void()> action) {
    QTimer::singleShot(ms, Qt::PreciseTimer, this, std::move(action));
  };
  return h;
}

void PracticePresenter::connectFlow() {
  using F = core::PracticeFlow;
  connect(&flow_, &F::targetChanged, this, &PracticePresenter::showTarget);
  connect(&flow_, &F::countsChanged, this, &PracticePresenter::showCounts);
  connect(&flow_, &F::runFinished, this,
          [this](const WaitCounts& counts) { showCounts(counts, counts.ms); });
  connect(&flow_, &F::wrongButtons, this, &PracticePresenter::flash);
  connect(&flow_, &F::wrongDirection, this, &PracticePresenter::hintDirection);
  connect(&flow_, &F::followStep, this,
          [this](int position) { playback::FollowStep(form_, position); });
  connect(&flow_, &F::listeningChanged, this, &PracticePresenter::listen);
  connect(&flow_, &F::stopRequested, this, [this] { playback::StopReplay_Click(form_); });
  connect(&flow_, &F::tempoChanged, this, [this] {
    ui_.Timer1->setInterval(form_.player().tickInterval());
    showTempo();
  });
  connect(&flow_, &F::rampStopped, this, [this] { ui_.PracticeRamp->setValueQuietly(false); });
  connect(&flow_, &F::sectionChanged, this, &PracticePresenter::showSection);
  connect(&flow_, &F::progressChanged, this, &PracticePresenter::drawChart);
  connect(&flow_, &F::notice, this, [this](const QString& message) { form_.notify(message); });
  connect(&flow_, &F::refused, this, [this] { form_.beep(); });
}

void PracticePresenter::connectControls() {
  core::PracticeFlow& flow = flow_;
  form_.onChordPlayed([&flow](const play::PlayedChord& chord) { flow.chordPlayed(chord); });
  connect(ui_.SaveInst, &QAbstractButton::toggled, &flow_, &core::PracticeFlow::setFixedInstrument);
  connect(ui_.PracticeClick, &app::CheckBox::clickEvent, this,
          [this] { flow_.setMetronome(ui_.PracticeClick->value()); });
  connect(ui_.PracticeCountIn, &app::CheckBox::clickEvent, this,
          [this] { flow_.setCountIn(ui_.PracticeCountIn->value()); });
  connect(ui_.PracticeAccent, &QAbstractButton::clicked, this, [this] {
    flow_.nextAccent();
    showCaptions();
  });
  connect(ui_.PracticeVolume, &QAbstractButton::clicked, this, [this] {
    flow_.nextVolume();
    showCaptions();
  });
  connect(ui_.PracticeRamp, &app::CheckBox::clickEvent, this,
          [this] { flow_.setRamp(ui_.PracticeRamp->value()); });
  connect(ui_.PracticeRampStep, &QAbstractButton::clicked, this, [this] {
    flow_.nextRampStep();
    showCaptions();
  });
  connect(ui_.PracticeFrom, &QAbstractButton::clicked, this,
          [this] { flow_.sectionFrom(ui_.NotenSchirm->listIndex()); });
  connect(ui_.PracticeTo, &QAbstractButton::clicked, this,
          [this] { flow_.sectionTo(ui_.NotenSchirm->listIndex()); });
  connect(ui_.PracticeWhole, &QAbstractButton::clicked, &flow_, &core::PracticeFlow::wholeRecord);
  connect(ui_.PracticeHelp, &QAbstractButton::clicked, &flow_, &core::PracticeFlow::playForMe);
  // Another tuning unloads the record: a run in progress ends first, while it is still known.
  connect(ui_.NoteList, &app::ListBox::clickEvent, &flow_, &core::PracticeFlow::recordLeaving);
  for (app::ListBox* list : {ui_.NotenSchirm, ui_.ZahlenSchirm}) {
    connect(list, &QListWidget::itemPressed, this, [this, list](QListWidgetItem* item) {
      const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
      flow_.rowPressed(list->QListWidget::row(item), shift);
    });
  }
}

void PracticePresenter::showCounts(const WaitCounts& c, std::int64_t ms) {
  const QStringList lines{tr("practice.resultFirstTry", "Right at the first try: %1 of %2")
                              .arg(c.firstTry)
                              .arg(c.steps),
                          tr("practice.resultWrong", "Wrong notes: %1").arg(c.wrongNotes),
                          tr("practice.resultBellows", "Bellows errors: %1").arg(c.bellowsErrors),
                          tr("practice.resultTime", "Time: %1").arg(minutes(ms))};
  ui_.PracticeResult->setCaption(lines.join(u'\n'));
}

// The bellows label of the step waited for; nothing shows when none is.
void PracticePresenter::showBellows(std::optional<bool> push) {
  ui_.PracticePull->setCaption(QStringLiteral("\u25C0 %1 \u25B6").arg(tr("practice.pull", "PULL")));
  ui_.PracticePush->setCaption(QStringLiteral("\u25B6 %1 \u25C0").arg(tr("practice.push", "PUSH")));
  ui_.PracticePull->setVisible(push == false);
  ui_.PracticePush->setVisible(push == true);
  if (push) (*push ? ui_.PracticePush : ui_.PracticePull)->raise();
}

void PracticePresenter::showTarget(const std::vector<int>& buttons, bool push) {
  form_.hideMarkers();
  if (buttons.empty()) {
    showBellows(std::nullopt);
    return;
  }
  int marker = 1;
  for (int b : buttons) {
    if (marker > kMaxVoices) break;
    form_.showMarker(marker++, b, form_.Keys(b)->caption(), 0,
                     push ? kPushMarker : app::Form1::kMarkerYellow);
  }
  showBellows(push);
}

void PracticePresenter::showCurrentTarget() {
  const WaitJudge& judge = flow_.practice().judge;
  showTarget(flow_.waiting() ? judge.target() : std::vector<int>{}, judge.targetPush());
}

// Rows of the section in their own colour in both display lists.
void PracticePresenter::showSection() {
  const auto& section = form_.player().section();
  for (app::ListBox* list : {ui_.NotenSchirm, ui_.ZahlenSchirm}) {
    for (int row = 0; row < list->rowCount(); ++row) {
      const int position = row + 1;
      const bool inside = section && position >= section->first && position <= section->last;
      const QVariant wanted =
          inside ? QVariant(QBrush(app::colourFromBgr(kSectionRow))) : QVariant();
      // Rows already right are left alone: each change is a message to the view.
      QListWidgetItem* item = list->item(row);
      if (item->data(Qt::BackgroundRole) != wanted) item->setData(Qt::BackgroundRole, wanted);
    }
  }
  ui_.PracticeSection->setCaption(
      section ? tr("practice.rows", "Section: rows %1 to %2").arg(section->first).arg(section->last)
              : tr("practice.allRows", "Section: all rows"));
}

// The tempo caption: the ramp's progress while one runs.
void PracticePresenter::showTempo() {
  const Practice& pr = flow_.practice();
  const int percent = form_.player().tempoPercent();
  // The ramp's two tempos leave no room for the word.
  const QString text =
      pr.ramp.active() ? QStringLiteral("%1% \u2192 %2%").arg(percent).arg(pr.ramp.target() / 50)
                       : QStringLiteral("Tempo: %1%").arg(percent);
  ui_.Tempo->setCaption(text);
  ui_.TempoShadow->setCaption(text);
}

void PracticePresenter::drawChart() {
  const QString lesson = form_.player().chosenFile();
  ProgressTexts texts{lesson.isEmpty() ? tr("practice.progress", "Progress")
                                       : library::shortRecordName(lesson, form_.state().txtExt),
                      tr("practice.firstTryLine", "Right at the first try"),
                      tr("practice.tempoLine", "Tempo"), tr("practice.noRuns", "No runs yet")};
  chart_->set(flow_.progressRuns(), std::move(texts));
}

void PracticePresenter::flash(const std::vector<int>& buttons) {
  for (int b : buttons) form_.Keys(b)->setBackColor(kWrongFlash);
  QTimer::singleShot(kFlashMs, Qt::PreciseTimer, this, [this, buttons] {
    for (int b : buttons) {
      if (form_.Keys(b)->backColor() == kWrongFlash)
        form_.Keys(b)->setBackColor(form_.state().keyColour);
    }
  });
}

void PracticePresenter::hintDirection(bool push) {
  app::Label* label = push ? ui_.PracticePush : ui_.PracticePull;
  label->setCaption(push ? tr("practice.pushHint", "PUSH!") : tr("practice.pullHint", "PULL!"));
  QTimer::singleShot(kHintMs, Qt::PreciseTimer, this, [this] {
    if (flow_.waiting()) showCurrentTarget();
  });
}

// While a run listens, the program is in practice and keyboard play's keys are read.
void PracticePresenter::listen(bool listening) {
  if (listening) {
    form_.resumeMode(core::ProgramMode::Practice);
    keyboard::StartPracticeKeys(form_);
    return;
  }
  keyboard::StopPracticeKeys(form_);
  form_.resumeMode(core::ProgramMode::FreePlay);
}

void PracticePresenter::showCaptions() {
  const Practice& pr = flow_.practice();
  ui_.PracticeTitle->setCaption(tr("practice.title", "Practice"));
  ui_.PracticeClick->setText(tr("practice.metronome", "Metronome"));
  ui_.PracticeCountIn->setText(tr("practice.countIn", "Count-in"));
  ui_.PracticeAccent->setCaption(tr("practice.accent", "Accent: %1").arg(pr.metronome.accentEvery));
  ui_.PracticeVolume->setCaption(tr("practice.volume", "Volume: %1").arg(pr.metronome.volume));
  ui_.PracticeRamp->setText(tr("practice.ramp", "Tempo ramp"));
  ui_.PracticeRampStep->setCaption(tr("practice.rampStep", "Step: %1%").arg(pr.rampStep / 50));
  ui_.PracticeFrom->setCaption(tr("practice.from", "From here"));
  ui_.PracticeTo->setCaption(tr("practice.to", "To here"));
  ui_.PracticeWhole->setCaption(tr("practice.whole", "All rows"));
  ui_.PracticeHelp->setCaption(tr("practice.playForMe", "Play it for me"));
  ui_.PracticeSection->setToolTip(
      tr("practice.sectionTip", "Shift-click a row of the list to mark a section"));
  showSection();
  if (flow_.running()) {
    showCurrentTarget();
  } else if (!ui_.PracticeResult->caption().isEmpty()) {
    showCounts(pr.judge.counts(), pr.judge.counts().ms);
  }
  drawChart();
  showTempo();
}

core::PracticeFlow& ConnectPractice(app::Form1& form) {
  return (new PracticePresenter(form))->flow();
}

}  // namespace zondrel::app::practice
