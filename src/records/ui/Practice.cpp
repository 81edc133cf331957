/*
 * Runs the practice panel: metronome, count-in, tempo ramp, a section of rows, wait mode and a
 * progress chart. PracticeTick handles one play tick: it gives a count-in click while counting,
 * otherwise a metronome click, and in wait mode moves on when the step is done or a pause is due.
 * advance pulls ticks from the Player until it reaches a chord the learner must play, gives it to
 * the WaitJudge and marks its buttons. Each chord played reaches PracticeChord, whose verdict
 * moves on, flashes wrong buttons or hints at the bellows. A run ends at the record's end or on a
 * stop; it shows its counts and adds the run to the history the chart draws.
 */
#include "records/ui/Practice.h"

#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <array>
#include <utility>

#include "accordion/ui/NoteTableUi.h"
#include "app/Form1.h"
#include "app/Panels.h"
#include "app/controls/ControlBase.h"
#include "play/ui/KeyboardPlay.h"
#include "records/PracticeHistory.h"
#include "records/ui/ChordSounding.h"
#include "records/ui/Playback.h"
#include "records/ui/ProgressPicture.h"
#include "records/ui/RecordListUi.h"

namespace zondrel::records::ui {

namespace {

constexpr std::uint32_t kPushMarker = 0x00FFC860;  // light blue, &H00BBGGRR
constexpr std::uint32_t kWrongFlash = 0x002020E0;  // red
constexpr std::uint32_t kSectionRow = 0x00606020;  // dark teal under rows of the section
constexpr int kFlashMs = 400;
constexpr int kHintMs = 900;
// Ramp steps are in tempo units, so each value divided by 50 is a percent step. For example, 100
// is 2%.
constexpr std::array kRampSteps{100, 200, 250, 500};
constexpr std::array kAccents{2, 3, 4, 6, 8};
constexpr std::array kVolumes{40, 70, 100, 127};

// Gives the value after current and wraps to the first. An unknown current also gives the first:
// with kAccents, 8 gives 2 and 5 gives 2.
template <std::size_t N>
int nextOf(const std::array<int, N>& values, int current) {
  const auto* it = std::find(values.begin(), values.end(), current);
  return it == values.end() || it + 1 == values.end() ? values.front() : *(it + 1);
}

// Looks up the text under key, with the English given as the fallback.
QString tr(const app::Form1& form, const char* key, const char* english) {
  return form.text(key, QString::fromUtf8(english));
}

QString pullCaption(const app::Form1& form) {
  return QStringLiteral("\u25C0 %1 \u25B6").arg(tr(form, "practice.pull", "PULL"));
}

QString pushCaption(const app::Form1& form) {
  return QStringLiteral("\u25B6 %1 \u25C0").arg(tr(form, "practice.push", "PUSH"));
}

// Whole seconds as minutes and two-digit seconds. For example, 125000 ms gives "2:05".
QString minutes(std::int64_t ms) {
  const std::int64_t s = ms / 1000;
  return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

void showCounts(app::Form1& form, const WaitCounts& c, std::int64_t ms) {
  const QStringList lines{
      tr(form, "practice.resultFirstTry", "Right at the first try: %1 of %2")
          .arg(c.firstTry)
          .arg(c.steps),
      tr(form, "practice.resultWrong", "Wrong notes: %1").arg(c.wrongNotes),
      tr(form, "practice.resultBellows", "Bellows errors: %1").arg(c.bellowsErrors),
      tr(form, "practice.resultTime", "Time: %1").arg(minutes(ms))};
  const QString text = lines.join(u'\n');
  form.ui().PracticeResult->setCaption(text);
}

// The bellows label of the step waited for; nothing shows when none is.
void showBellows(app::Form1& form, std::optional<bool> push) {
  form.ui().PracticePull->setCaption(pullCaption(form));
  form.ui().PracticePush->setCaption(pushCaption(form));
  // Comparing the optional with false or true is false when it is empty, so nullopt hides both
  // labels.
  form.ui().PracticePull->setVisible(push == false);
  form.ui().PracticePush->setVisible(push == true);
  if (push) (*push ? form.ui().PracticePush : form.ui().PracticePull)->raise();
}

// Markers are numbered from 1 and stop at kMaxVoices, so any further target buttons go unmarked.
// The marker colour shows the bellows direction.
void showTarget(app::Form1& form) {
  const WaitJudge& judge = form.practice().judge;
  form.hideMarkers();
  if (!judge.waiting()) {
    showBellows(form, std::nullopt);
    return;
  }
  const bool push = judge.targetPush();
  int marker = 1;
  for (int b : judge.target()) {
    if (marker > kMaxVoices) break;
    form.showMarker(marker++, b, form.Keys(b)->caption(), 0,
                    push ? kPushMarker : app::Form1::kMarkerYellow);
  }
  showBellows(form, push);
}

// A button is playable when its note text, trimmed, reads as a positive number. Blank or
// non-numeric text gives 0 and is not playable.
bool playable(app::Form1& form, int button) {
  return form.state().buttonNotes[static_cast<std::size_t>(button)].trimmed().toInt() > 0;
}

int currentRow(app::Form1& form) {
  return form.ui().NotenSchirm->listIndex();
}

// Rows of the section in their own colour in both display lists.
void showSection(app::Form1& form) {
  const auto& section = form.player().section();
  for (app::ListBox* list : {form.ui().NotenSchirm, form.ui().ZahlenSchirm}) {
    for (int row = 0; row < list->rowCount(); ++row) {
      // List rows count from 0 and section positions from 1, so row 4 is position 5. An empty
      // QVariant takes the section colour away.
      const int position = row + 1;
      const bool inside = section && position >= section->first && position <= section->last;
      const QVariant wanted =
          inside ? QVariant(QBrush(app::colourFromBgr(kSectionRow))) : QVariant();
      // Rows already right are left alone: each change is a message to the view.
      QListWidgetItem* item = list->item(row);
      if (item->data(Qt::BackgroundRole) != wanted) item->setData(Qt::BackgroundRole, wanted);
    }
  }
  form.ui().PracticeSection->setCaption(section
                                            ? tr(form, "practice.rows", "Section: rows %1 to %2")
                                                  .arg(section->first)
                                                  .arg(section->last)
                                            : tr(form, "practice.allRows", "Section: all rows"));
}

// Row indices count from 0 and become 1-based positions. A negative row, or no record, gives a
// beep and no change.
void setSection(app::Form1& form, int firstRow, int lastRow) {
  Player& player = form.player();
  if (!player.hasRecord() || firstRow < 0 || lastRow < 0) {
    form.beep();
    return;
  }
  player.setSection(firstRow + 1, lastRow + 1);
  showSection(form);
}

// The chart sits in the side panel, out of sight most of the time: it is drawn when it is next
// painted, from the latest runs.
class PendingChart : public QObject {
 public:
  // Parented to the chart and named, so of() can find it and it is destroyed with the chart.
  explicit PendingChart(app::PictureBox* chart) : QObject(chart), chart_(chart) {
    setObjectName(name());
    chart->installEventFilter(this);
  }
  // The first call for a chart creates the object and later calls find it, so each chart has at
  // most one.
  static PendingChart& of(app::PictureBox* chart) {
    // Found by name: the class has no meta-object of its own for a typed search.
    QObject* found = chart->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly);
    return found ? *static_cast<PendingChart*>(found) : *new PendingChart(chart);
  }
  static QString name() { return QStringLiteral("pendingChart"); }
  // Stores the data and asks for a repaint. The picture is drawn on the next Paint, not here.
  void set(std::vector<PracticeRun> runs, ProgressTexts texts) {
    runs_ = std::move(runs);
    texts_ = std::move(texts);
    waiting_ = true;
    chart_->update();
  }

 protected:
  // Draws only once per set(), at the chart's current size. Returning false lets the paint go
  // ahead.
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

// The title is the lesson's short name, or "Progress" when no file is chosen. In that case no
// history is loaded and the chart gets no runs.
void drawChart(app::Form1& form) {
  const Player& player = form.player();
  const QString lesson = player.chosenFile();
  ProgressTexts texts{lesson.isEmpty() ? tr(form, "practice.progress", "Progress")
                                       : shortRecordName(lesson, form.state().txtExt),
                      tr(form, "practice.firstTryLine", "Right at the first try"),
                      tr(form, "practice.tempoLine", "Tempo"),
                      tr(form, "practice.noRuns", "No runs yet")};
  std::vector<PracticeRun> runs;
  if (!lesson.isEmpty()) {
    // The history file is asked for this lesson's runs with kProgressRuns as the count. A load
    // problem is shown, but the runs it did return are still drawn.
    HistoryLoad load = loadHistory(form.work().path(kHistoryFile),
                                   {lesson, static_cast<std::size_t>(kProgressRuns)});
    if (!load.problem.isEmpty()) form.notify(load.problem);
    runs = std::move(load.runs);
  }
  PendingChart::of(form.ui().PracticeChart).set(std::move(runs), std::move(texts));
}

// Without a chosen file, the lesson is stored as "-". The section bounds are stored only while a
// section is set. After the append, the chart is drawn again so it includes this run.
void recordRun(app::Form1& form, const WaitCounts& counts) {
  const Player& player = form.player();
  PracticeRun run;
  run.when = QDateTime::currentDateTime();
  run.lesson = player.chosenFile().isEmpty() ? QStringLiteral("-") : player.chosenFile();
  run.tempoPercent = player.tempoPercent();
  if (const auto& section = player.section()) {
    run.sectionFirst = section->first;
    run.sectionLast = section->last;
  }
  run.counts = counts;
  HistoryLoad load;
  appendRun(form.work().path(kHistoryFile), run, &load);
  if (!load.problem.isEmpty()) form.notify(load.problem);
  drawChart(form);
}

void finishRun(app::Form1& form, bool reachedEnd) {
  Practice& pr = form.practice();
  // A second call finds waitRunning already false and does nothing, so a run is never counted
  // twice.
  if (!pr.waitRunning) return;
  pr.waitRunning = false;
  pr.pauseDue = false;
  pr.countIn.cancel();
  pr.judge.finish();
  play::ui::StopPracticeKeys(form);
  form.resumeMode(core::ProgramMode::FreePlay);
  form.hideMarkers();
  showBellows(form, std::nullopt);
  const WaitCounts counts = pr.judge.counts();
  showCounts(form, counts, counts.ms);
  // A run stopped before any step was judged, and not at the end, leaves no history entry.
  if (reachedEnd || counts.steps > 0) recordRun(form, counts);
}

// The copy is marked Rest, so performTick carries out only the instrument changes passed on the
// way, not the tick's chord.
void applyInstruments(app::Form1& form, const Tick& tick) {
  Tick only = tick;
  only.kind = Tick::Kind::Rest;
  performTick(form, only);
}

// Moves on to the next step the learner must play; pauses and steps with nothing to play
// stay for one tick.
void advance(app::Form1& form) {
  Practice& pr = form.practice();
  Player& player = form.player();
  pr.pauseDue = false;
  // The guard bounds the loop when no tick ends the search. Running out of it only leaves a pause
  // due.
  for (int guard = 0; guard < 4 * kPlayPositions; ++guard) {
    player.setFixedInstrument(form.ui().SaveInst->value());
    const Tick t = player.next();
    applyInstruments(form, t);
    if (t.loopEnded) PracticeLoopEnded(form);
    // At the end the run is recorded as finished, then the stop button's click ends playback.
    if (t.kind == Tick::Kind::End) {
      finishRun(form, true);
      form.ui().StopReplay->click();
      return;
    }
    if (t.follow) FollowStep(form, t.position);
    if (t.kind == Tick::Kind::Rest) continue;
    if (t.kind == Tick::Kind::InstrumentFixed) {
      performTick(form, t);
      continue;
    }
    // A chord is waited for only when waitFor accepts its playable buttons. A chord with no
    // playable button falls through like a pause.
    if (t.kind == Tick::Kind::Chord) {
      pr.current = t.step;
      const auto target = WaitJudge::targetOf(t.step, [&form](int b) { return playable(form, b); });
      if (pr.judge.waitFor(target)) {
        showTarget(form);
        return;
      }
    }
    pr.judge.stopWaiting();
    // With nothing to wait for, pauseDue makes the next PracticeTick call advance again, so this
    // step lasts one tick.
    pr.pauseDue = true;
    showTarget(form);
    return;
  }
  pr.pauseDue = true;
}

// Marks left by mouse clicks go once a chord was judged, and the judge hears them let go.
void clearMouseMarks(app::Form1& form) {
  // markedKeys counts keys marked by mouse. Judging an empty chord tells the judge those keys were
  // let go.
  if (form.state().markedKeys == 0) return;
  accordion::ui::ResetKeyColours(form);
  form.state().markedKeys = 0;
  form.practice().judge.judge(play::PlayedChord{});
}

void flash(app::Form1& form, const std::vector<int>& buttons) {
  for (int b : buttons) form.Keys(b)->setBackColor(kWrongFlash);
  // After kFlashMs, only keys still in the flash colour are restored, so a key coloured in the
  // meantime keeps its new colour. The buttons are captured by copy.
  QTimer::singleShot(kFlashMs, &form, [&form, buttons] {
    for (int b : buttons) {
      if (form.Keys(b)->backColor() == kWrongFlash)
        form.Keys(b)->setBackColor(form.state().keyColour);
    }
  });
}

void hintDirection(app::Form1& form) {
  const bool push = form.practice().judge.targetPush();
  app::Label* label = push ? form.ui().PracticePush : form.ui().PracticePull;
  label->setCaption(push ? tr(form, "practice.pushHint", "PUSH!")
                         : tr(form, "practice.pullHint", "PULL!"));
  // After kHintMs, the normal captions come back only while a run is still waiting.
  QTimer::singleShot(kHintMs, &form, [&form] {
    if (form.practice().waitRunning && form.practice().judge.waiting()) showTarget(form);
  });
}

// Works only while a run waits. It sounds the step being waited for and stops all voices after one
// tick interval.
void playForMe(app::Form1& form) {
  Practice& pr = form.practice();
  if (!pr.waitRunning || !pr.judge.waiting()) {
    form.beep();
    return;
  }
  soundChord(form, pr.current);
  showTarget(form);
  QTimer::singleShot(form.player().tickInterval(), &form, [&form] { form.voices().stopAll(); });
}

void showCaptions(app::Form1& form) {
  app::Controls& ui = form.ui();
  Practice& pr = form.practice();
  ui.PracticeTitle->setCaption(tr(form, "practice.title", "Practice"));
  ui.PracticeClick->setText(tr(form, "practice.metronome", "Metronome"));
  ui.PracticeCountIn->setText(tr(form, "practice.countIn", "Count-in"));
  ui.PracticeAccent->setCaption(
      tr(form, "practice.accent", "Accent: %1").arg(pr.metronome.accentEvery));
  ui.PracticeVolume->setCaption(tr(form, "practice.volume", "Volume: %1").arg(pr.metronome.volume));
  ui.PracticeRamp->setText(tr(form, "practice.ramp", "Tempo ramp"));
  ui.PracticeRampStep->setCaption(tr(form, "practice.rampStep", "Step: %1%").arg(pr.rampStep / 50));
  ui.PracticeFrom->setCaption(tr(form, "practice.from", "From here"));
  ui.PracticeTo->setCaption(tr(form, "practice.to", "To here"));
  ui.PracticeWhole->setCaption(tr(form, "practice.whole", "All rows"));
  ui.PracticeHelp->setCaption(tr(form, "practice.playForMe", "Play it for me"));
  ui.PracticeSection->setToolTip(
      tr(form, "practice.sectionTip", "Shift-click a row of the list to mark a section"));
  showSection(form);
  if (pr.waitRunning) {
    showTarget(form);
  } else if (!ui.PracticeResult->caption().isEmpty()) {
    showCounts(form, pr.judge.counts(), pr.judge.counts().ms);
  }
  drawChart(form);
  ShowPracticeTempo(form);
}

void rampClicked(app::Form1& form) {
  Practice& pr = form.practice();
  Player& player = form.player();
  // Ticking the box starts the ramp from the player's current tempo. Unticking it while a ramp
  // runs jumps straight to the ramp's target.
  if (form.ui().PracticeRamp->value()) {
    pr.ramp.begin(player.tempo(), pr.rampStep);
    player.setTempo(pr.ramp.tempo());
  } else if (pr.ramp.active()) {
    pr.ramp.stop();
    player.setTempo(pr.ramp.target());
  }
  form.ui().Timer1->setInterval(player.tickInterval());
  ShowPracticeTempo(form);
}

void listPressed(app::Form1& form, int row) {
  Practice& pr = form.practice();
  // With Shift held and an anchor set, the press marks a section from the anchor to this row. The
  // anchor stays, so further shift-presses move only the other end.
  if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier && pr.anchorRow >= 0) {
    setSection(form, pr.anchorRow, row);
    return;
  }
  pr.anchorRow = row;
}

}  // namespace

void ConnectPractice(app::Form1& form) {
  app::Controls& ui = form.ui();
  Practice& pr = form.practice();
  form.onChordPlayed([&form](const play::PlayedChord& chord) { PracticeChord(form, chord); });
  QObject::connect(ui.PracticeClick, &app::CheckBox::clickEvent, &form,
                   [&form] { form.practice().metronome.on = form.ui().PracticeClick->value(); });
  QObject::connect(ui.PracticeCountIn, &app::CheckBox::clickEvent, &form,
                   [&form] { form.practice().countInOn = form.ui().PracticeCountIn->value(); });
  QObject::connect(ui.PracticeAccent, &QAbstractButton::clicked, &form, [&form] {
    form.practice().metronome.accentEvery = nextOf(kAccents, form.practice().metronome.accentEvery);
    showCaptions(form);
  });
  QObject::connect(ui.PracticeVolume, &QAbstractButton::clicked, &form, [&form] {
    form.practice().metronome.volume = nextOf(kVolumes, form.practice().metronome.volume);
    showCaptions(form);
  });
  QObject::connect(ui.PracticeRamp, &app::CheckBox::clickEvent, &form,
                   [&form] { rampClicked(form); });
  QObject::connect(ui.PracticeRampStep, &QAbstractButton::clicked, &form, [&form] {
    Practice& p = form.practice();
    p.rampStep = nextOf(kRampSteps, p.rampStep);
    // The active ramp starts over toward the same target with the new step.
    if (p.ramp.active()) p.ramp.begin(p.ramp.target(), p.rampStep);
    if (p.ramp.active()) form.player().setTempo(p.ramp.tempo());
    showCaptions(form);
  });
  QObject::connect(ui.PracticeFrom, &QAbstractButton::clicked, &form, [&form] {
    const auto& s = form.player().section();
    // With no section, the end is row stepCount - 2. For example, 10 steps give row 8, which is
    // position 9.
    setSection(form, currentRow(form), s ? s->last - 1 : form.player().stepCount() - 2);
  });
  QObject::connect(ui.PracticeTo, &QAbstractButton::clicked, &form, [&form] {
    const auto& s = form.player().section();
    // With no section, the start is row 0. Otherwise the section's first position is turned back
    // into a row.
    setSection(form, s ? s->first - 1 : 0, currentRow(form));
  });
  QObject::connect(ui.PracticeWhole, &QAbstractButton::clicked, &form, [&form] {
    form.player().clearSection();
    showSection(form);
  });
  QObject::connect(ui.PracticeHelp, &QAbstractButton::clicked, &form, [&form] { playForMe(form); });
  // Another tuning unloads the record: a run in progress ends first, while it is still known.
  QObject::connect(ui.NoteList, &app::ListBox::clickEvent, &form, [&form] {
    if (form.practice().waitRunning) form.ui().StopReplay->click();
  });
  for (app::ListBox* list : {ui.NotenSchirm, ui.ZahlenSchirm}) {
    QObject::connect(list, &QListWidget::itemPressed, &form, [&form, list](QListWidgetItem* item) {
      listPressed(form, list->QListWidget::row(item));
    });
  }
  // The checkboxes' current values seed the metronome and count-in before any click.
  pr.metronome.on = ui.PracticeClick->value();
  pr.countInOn = ui.PracticeCountIn->value();
  form.onLanguageLoaded([&form] { showCaptions(form); });
  showCaptions(form);
}

void PracticeStarted(app::Form1& form) {
  Practice& pr = form.practice();
  Player& player = form.player();
  // Counting restarts at 0 on every start. The -1 below makes PracticeTick skip the first click,
  // then it reaches 0.
  pr.tick = 0;
  if (pr.countInOn) {
    pr.countIn.begin(pr.metronome.accentEvery);
  } else {
    pr.countIn.cancel();
  }
  if (player.mode() != PlayMode::Wait && player.leadInDue()) {
    // Step 1 falls on the accent: the count-in takes the place of the silent tick that passes
    // the start position, and without a count-in that tick is not clicked.
    if (pr.countIn.counting()) {
      player.rewind();
    } else {
      pr.tick = -1;
    }
  }
  // Everything below is for wait mode only.
  if (player.mode() != PlayMode::Wait) return;
  form.resumeMode(core::ProgramMode::Practice);
  play::ui::StartPracticeKeys(form);
  // A run resumed after a pause keeps its counts and its step; it only shows the target again.
  if (pr.waitRunning) {
    showTarget(form);
    return;
  }
  pr.waitRunning = true;
  pr.judge.begin();
  // The clean flag is taken and dropped, so the first loop is judged on this run alone.
  pr.judge.takeCleanSinceLast();
  player.rewind();
  showCounts(form, {}, 0);
  // During a count-in, the first step is reached later, when PracticeTick finds nothing being
  // waited for.
  if (!pr.countIn.counting()) advance(form);
}

// waitRunning stays set, so the next start resumes the same run.
void PracticePaused(app::Form1& form) {
  form.practice().countIn.cancel();
  if (!form.practice().waitRunning) return;
  play::ui::StopPracticeKeys(form);
  form.resumeMode(core::ProgramMode::FreePlay);
}

void PracticeStopped(app::Form1& form) {
  form.practice().countIn.cancel();
  finishRun(form, false);
}

// Returns true when the tick went to a count-in click or to a running wait run. Otherwise it
// returns false after the metronome click.
bool PracticeTick(app::Form1& form) {
  Practice& pr = form.practice();
  if (pr.countIn.counting()) {
    midi::Metronome::send(form.midi(), pr.metronome.clickAt(pr.countIn.take()));
    return true;
  }
  if (pr.tick >= 0) {
    if (const auto click = pr.metronome.tickClick(pr.tick))
      midi::Metronome::send(form.midi(), *click);
  }
  pr.tick += 1;
  if (!pr.waitRunning) return false;
  if (pr.pauseDue || !pr.judge.waiting()) advance(form);
  return true;
}

void PracticeLoopEnded(app::Form1& form) {
  Practice& pr = form.practice();
  // Playback loops always count; a wait-mode loop counts when it was played without an error.
  const bool clean = pr.waitRunning ? pr.judge.takeCleanSinceLast() : true;
  if (!pr.ramp.active()) return;
  form.player().setTempo(pr.ramp.loopEnded(clean));
  form.ui().Timer1->setInterval(form.player().tickInterval());
  ShowPracticeTempo(form);
}

void PracticeChord(app::Form1& form, const play::PlayedChord& chord) {
  Practice& pr = form.practice();
  // Chords played without a run, or during a count-in, are not judged.
  if (!pr.waitRunning || pr.countIn.counting()) return;
  const Judgement j = pr.judge.judge(chord);
  switch (j.verdict) {
    case Verdict::Right:
      clearMouseMarks(form);
      // A right chord updates the counts before advance moves on to the next target.
      showCounts(form, pr.judge.counts(), pr.judge.elapsedMs());
      advance(form);
      return;
    case Verdict::WrongButton:
      clearMouseMarks(form);
      showTarget(form);
      flash(form, j.wrongButtons);
      break;
    case Verdict::WrongDirection:
      clearMouseMarks(form);
      showTarget(form);
      hintDirection(form);
      break;
    case Verdict::Partial:
    case Verdict::Released:
      showTarget(form);
      break;
    // An ignored chord changes neither the markers nor the counts.
    case Verdict::Ignored:
      return;
  }
  showCounts(form, pr.judge.counts(), pr.judge.elapsedMs());
}

void PracticeRecordLoaded(app::Form1& form) {
  // The anchor is dropped, so a shift-press in the new record cannot use a row of the old one.
  form.practice().anchorRow = -1;
  showSection(form);
  drawChart(form);
}

void PracticeTempoChanged(app::Form1& form) {
  Practice& pr = form.practice();
  // Any other tempo change ends a running ramp and unticks its box through setValueQuietly.
  if (!pr.ramp.active()) return;
  pr.ramp.stop();
  form.ui().PracticeRamp->setValueQuietly(false);
}

void ShowPracticeTempo(app::Form1& form) {
  const Practice& pr = form.practice();
  const Player& player = form.player();
  // The ramp's two tempos leave no room for the word.
  const QString text =
      pr.ramp.active()
          ? QStringLiteral("%1% \u2192 %2%").arg(player.tempoPercent()).arg(pr.ramp.target() / 50)
          : QStringLiteral("Tempo: %1%").arg(player.tempoPercent());
  form.ui().Tempo->setCaption(text);
  form.ui().TempoShadow->setCaption(text);
}

}  // namespace zondrel::records::ui
