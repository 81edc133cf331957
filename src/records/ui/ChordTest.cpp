#include "records/ui/ChordTest.h"

#include "app/Form1.h"
#include "app/controls/ControlBase.h"
#include "records/Player.h"
#include "records/ui/ChordSounding.h"

namespace zondrel::records::ui {

namespace {

// The tag says the test's state to whoever reads the button; the player holds it.
const QString kIdle = QStringLiteral("TEST");
const QString kRunning = QStringLiteral("STOP");
// The player holds positions 0..500: rows 0..N-1 and the rest entry at N.
constexpr int kMaxTestRows = 499;

// Undoes what the chord test's view disabled and hid.
void enableEditing(app::Form1& form) {
  const app::Controls& ui = form.ui();
  for (QWidget* w : std::initializer_list<QWidget*>{ui.NextRecord, ui.EditBreak, ui.EditMute,
                                                    ui.SaveRecord, ui.EditBox, ui.RepIns,
                                                    ui.KillNote, ui.ReEd, ui.AddInstrument}) {
    w->setEnabled(true);
  }
  form.ui().CancelRec->show();
}

void showIdle(app::Form1& form) {
  app::CommandButton* test = form.ui().TestAccords;
  app::setTag(test, kIdle);
  test->setPicture(form.ui().PlayStop->picture());
  form.ui().TestRun->stop();
}

}  // namespace

void EndChordTest(app::Form1& form) {
  // A test ended with the editor must not leave the editing controls disabled for its next visit.
  if (form.player().chordTestRunning()) {
    enableEditing(form);
    form.resumeMode(core::ProgramMode::Editor);
  }
  form.player().endChordTest();
  showIdle(form);
  form.hideMarkers();
}

void TestAccords_Click(app::Form1& form) {
  Player& player = form.player();
  StepModel& steps = form.steps();
  app::CommandButton* test = form.ui().TestAccords;
  if (!player.chordTestRunning()) {
    if (steps.count() > kMaxTestRows) {
      form.showLimit();
      return;
    }
    app::setTag(test, kRunning);
    test->setPicture(form.ui().StopReplay->picture());
    form.setMode(core::ProgramMode::ChordTest);
    player.loadChordTest(steps.steps(), steps.testStart());
    form.ui().TestRun->setInterval(player.chordTestFirstInterval());
    form.ui().TestRun->start();
    return;
  }
  const int last = player.position();
  player.endChordTest();
  showIdle(form);
  enableEditing(form);
  form.resumeMode(core::ProgramMode::Editor);
  // The rows the test selected only followed it: the last one played comes into view, none
  // stays selected, and the editor's next store appends.
  if (last > 0) steps.follow(last - 1);
  steps.dropPick();
  form.midi().ResetMidi();
  form.hideMarkers();
}

void TestRun_Timer(app::Form1& form) {
  Player& player = form.player();
  form.ui().TestRun->setInterval(player.tickInterval());
  player.setFixedInstrument(form.ui().SaveInst->value());
  const Tick tick = player.next();
  performTick(form, tick);
  if (tick.follow) form.steps().follow(tick.position);
}

}  // namespace zondrel::records::ui
