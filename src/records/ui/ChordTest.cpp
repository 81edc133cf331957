#include "records/ui/ChordTest.h"

#include "app/Form1.h"
#include "app/controls/ControlBase.h"
#include "records/RecordFile.h"
#include "records/ui/ChordSounding.h"
#include "records/ui/Playback.h"
#include "records/ui/StepLists.h"

namespace zondrel::records::ui {

namespace {

const QString kIdle = QStringLiteral("TEST");
const QString kRunning = QStringLiteral("STOP");
constexpr int kFirstTickBase = 5150;
// The play arrays hold positions 0..500: rows 0..N-1 and the rest entry at N.
constexpr int kMaxTestRows = 499;

void enableEditing(app::Form1& form, bool enabled) {
  for (const char* name : {"NextRecord", "EditBreak", "EditMute", "SaveRecord", "EditBox", "RepIns",
                           "KillNote", "ReEd", "AddInstrument"}) {
    form.control(QString::fromLatin1(name))->setEnabled(enabled);
  }
  form.ui().CancelRec->setVisible(enabled);
}

}  // namespace

void EndChordTest(app::Form1& form) {
  app::CommandButton* test = form.ui().TestAccords;
  // A test ended with the editor must not leave the editing controls disabled for its next visit.
  if (app::tagOf(test) == kRunning) enableEditing(form, true);
  app::setTag(test, kIdle);
  form.ui().TestRun->stop();
  test->setPicture(form.ui().PlayStop->picture());
  for (int m = 1; m <= 4; ++m) form.Acco2(m)->hide();
}

void TestAccords_Click(app::Form1& form) {
  app::AppState& s = form.state();
  app::CommandButton* test = form.ui().TestAccords;
  const QString tag = app::tagOf(test);
  if (tag == kIdle) {
    const int rows = form.steps().count();
    if (rows > kMaxTestRows) {
      form.showLimit();
      return;
    }
    app::setTag(test, kRunning);
    test->setPicture(form.ui().StopReplay->picture());
    enableEditing(form, false);
    for (int i = 0; i <= rows + 1; ++i) {
      const RecordStep step = i < rows ? form.steps().step(i) : RecordStep{};
      s.stepNotes[static_cast<std::size_t>(i)] = step.notes;
      s.stepButtons[static_cast<std::size_t>(i)] = step.buttons;
    }
    s.stepCount = rows + 1;
    form.ui().TestRun->setInterval(kFirstTickBase - s.tempo);
    form.ui().TestRun->start();
    s.playPos = s.selectedStep == 0 ? -1 : s.selectedStep;
  } else if (tag == kRunning) {
    app::setTag(test, kIdle);
    test->setPicture(form.ui().PlayStop->picture());
    enableEditing(form, true);
    form.ui().TestRun->stop();
    // The rows the test selected only followed it: the last one played comes into view, none
    // stays selected, and the editor's next store appends.
    app::ListBox* list = form.ui().EditBox;
    if (s.playPos > 0) list->setListIndexQuietly(s.playPos - 1);
    s.storeTarget.clear();
    s.listClickPhase = 0;
    s.ignoreListClick = true;
    list->setListIndex(-1);
    s.ignoreListClick = false;
    form.midi().Midi_Out_close();
    form.midi().Midi_Out_Open(midi::kMidiMapper);
    for (int m = 1; m <= 4; ++m) form.Acco2(m)->hide();
  }
}

void TestRun_Timer(app::Form1& form) {
  form.ui().TestRun->setInterval(tickInterval(form));
  TestStep(form);
}

void TestStep(app::Form1& form) {
  app::AppState& s = form.state();
  for (;;) {
    s.playPos += 1;
    if (s.playPos >= s.stepCount) {
      s.playPos = -1;
      return;
    }
    const QString& step = s.stepButtons[static_cast<std::size_t>(s.playPos)];
    const QString& notes = s.stepNotes[static_cast<std::size_t>(s.playPos)];
    if (step == kPauseMute) {
      form.midi().ResetMidi();
      return;
    }
    if (step == kPausePlay) return;
    if (step.startsWith(u'*')) {
      const int n = form.ui().SaveInst->value() ? s.selectedInstrument : instrumentNumberOf(step);
      if (isInstrumentNumber(n)) s.activeInstrument = n;
      continue;
    }
    soundChord(form, step, notes);
    app::ListBox* list = form.ui().EditBox;
    if (s.playPos < list->rowCount()) list->setListIndex(s.playPos);
    return;
  }
}

}  // namespace zondrel::records::ui
