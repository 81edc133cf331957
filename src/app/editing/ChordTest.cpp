#include "app/editing/ChordTest.h"

#include "app/Form1.h"
#include "app/controls/ControlBase.h"
#include "core/Core.h"
#include "records/Player.h"

namespace zondrel::app::editing {

// The rules this part of the window shows, by their own names.
using namespace zondrel::records;

namespace {

// The tag says the test's state to whoever reads the button; the player holds it.
const QString kIdle = QStringLiteral("TEST");
const QString kRunning = QStringLiteral("STOP");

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
  core::PlaybackFlow& flow = form.core().playbackFlow();
  app::CommandButton* test = form.ui().TestAccords;
  if (!form.player().chordTestRunning()) {
    if (!flow.chordTestFits()) {
      form.showLimit();
      return;
    }
    app::setTag(test, kRunning);
    test->setPicture(form.ui().StopReplay->picture());
    form.setMode(core::ProgramMode::ChordTest);
    flow.startChordTest();
    form.ui().TestRun->setInterval(flow.chordTestFirstInterval());
    form.ui().TestRun->start();
    return;
  }
  flow.stopChordTest();
  showIdle(form);
  enableEditing(form);
  form.resumeMode(core::ProgramMode::Editor);
  form.hideMarkers();
}

void TestRun_Timer(app::Form1& form) {
  core::PlaybackFlow& flow = form.core().playbackFlow();
  form.ui().TestRun->setInterval(flow.tickInterval());
  flow.chordTestTick();
}

}  // namespace zondrel::app::editing
