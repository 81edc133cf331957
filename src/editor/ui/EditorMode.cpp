#include "editor/ui/EditorMode.h"

#include "accordion/ui/NoteTableUi.h"
#include "app/Form1.h"
#include "app/Panels.h"
#include "app/controls/ControlBase.h"
#include "editor/ui/StepEditing.h"
#include "records/ui/ChordTest.h"
#include "records/ui/LiveRecording.h"
#include "records/ui/StepLists.h"

namespace zondrel::editor::ui {

namespace {

const QString kCommentPrompt = QStringLiteral("Enter your comment here ...");

void showCommentPrompt(app::Form1& form) {
  app::TextBox* comment = form.textBox(QStringLiteral("Comment"));
  comment->show();
  comment->setText(kCommentPrompt);
  form.label(QStringLiteral("ShowComment"))->setCaption(QString());
}

}  // namespace

void Record_Click(app::Form1& form) {
  app::AppState& s = form.state();
  s.inputMode = QStringLiteral("EDIT");
  accordion::ui::ResetKeyColours(form);
  s.markedKeys = 0;
  form.midi().ResetMidi();
  ClearStepBuffer(form);
  app::Label* editorLabel = form.label(QStringLiteral("Label5"));
  const bool recorded = editorLabel->caption().startsWith(QStringLiteral("-->>"));
  if (recorded) {
    editorLabel->setCaption(s.savedEditorLabel);
    s.savedEditorLabel.clear();
  }
  // A recording keeps its own comment; a loaded record brings the one shown with it.
  form.textBox(QStringLiteral("Comment"))
      ->setText(recorded ? records::ui::recordedComment()
                         : form.label(QStringLiteral("ShowComment"))->caption());
  form.control(QStringLiteral("TestAccords"))->show();
  form.clearAccordDisplay();
  form.setShown({"EditBox", "InstPlus", "InstMinus"}, true);
  form.setShown({"VRMode", "Label28"}, false);
  if (form.steps().count() > 0) {
    form.setShown({"ReEd", "Label22"}, true);
  } else {
    form.setModeCaption(QStringLiteral("EDIT"), app::kModeCaptionPoints);
    showCommentPrompt(form);
  }
  // The list may still show the row a recording selected last: it is not the user's pick.
  form.list(QStringLiteral("EditBox"))->setListIndexQuietly(-1);
  s.storeTarget.clear();
  s.listClickPhase = 0;
  ShowStoreTarget(form);
  app::Label* step = form.label(QStringLiteral("EditorTMP"));
  step->setBorder(true);
  step->show();
  s.storeCount = 0;
  for (int m = 1; m <= 4; ++m) form.Acco2(m)->hide();
  form.setShown(
      {"Check1",     "RecordLession", "NotenSchirm", "ZahlenSchirm", "Record",     "Label5",
       "PlayStop",   "Label2",        "PlayMode",    "Label6",       "StopReplay", "Label7",
       "KillFile",   "Picture1",      "Picture2",    "Picture3",     "Picture4",   "Label8",
       "RecordList", "Label3",        "NoteList",    "Label1"},
      false);
  form.control(QStringLiteral("Check2"))->show();
  s.activeInstrument = s.selectedInstrument;
  form.setShown({"EditBreak", "EditMute", "Label20", "Label21", "Label26", "Shrink", "OrvezFormat",
                 "AddInstrument", "Label27", "Label9", "Label10", "Label11", "CancelRec",
                 "NextRecord", "SaveName", "Label4", "SaveRecord"},
                true);
  form.control(QStringLiteral("NextRecord"))->setEnabled(true);
  form.control(QStringLiteral("SaveRecord"))->setEnabled(true);
  const bool help = s.helpEditSetting == QStringLiteral("TRUE");
  form.setShown({"Tafel1", "Tafel2"}, help);
  form.label(QStringLiteral("AccordDisplay"))->setCaption(QString());
}

void LeaveEditor(app::Form1& form) {
  app::AppState& s = form.state();
  form.setShown({"InstPlus", "InstMinus"}, false);
  if (form.check(QStringLiteral("SoundOnOff"))->value()) {
    form.midi().Midi_Out_close();
    form.midi().Midi_Out_Open(midi::kMidiMapper);
  }
  ClearStepBuffer(form);
  app::Label* step = form.label(QStringLiteral("EditorTMP"));
  step->setBorder(false);
  step->hide();
  records::ui::EndChordTest(form);
  form.control(QStringLiteral("TestAccords"))->hide();
  form.setShown({"Label20", "Label21", "Label22", "ReEd", "RepIns"}, false);
  form.setShown({"VRMode", "Label28"}, true);
  form.steps().clear();
  s.storeTarget.clear();
  form.setShown({"RecordLession", "Record", "Label5", "PlayStop", "Label2", "PlayMode", "Label6",
                 "RecordList", "Label3", "NoteList"},
                true);
  form.setShown(
      {"ZahlenSchirm", "KillNote", "EditBox", "EditMute", "EditBreak", "NotenSchirm", "NextRecord",
       "SaveRecord", "SaveName", "Label4", "CancelRec", "Tafel1", "Tafel2", "Comment"},
      false);
  form.control(QStringLiteral("NextRecord"))->setEnabled(false);
  form.control(QStringLiteral("SaveRecord"))->setEnabled(false);
  form.label(QStringLiteral("AccordDisplay"))->setCaption(QString());
  if (s.sidePanelOpen) app::ClosePanel(form);
  form.setShown({"Label26", "OrvezFormat", "Shrink", "AddInstrument", "Label27"}, false);
  form.check(QStringLiteral("OrvezFormat"))->setValue(false);
  form.setShown({"Label1", "Label8", "Picture1", "Picture2", "Picture3", "Picture4"}, true);
  form.setShown({"Check2", "Label9", "Label10", "Label11"}, false);
  form.setModeCaption(QStringLiteral("FREE PLAY"), app::kModeCaptionPoints);
  // Clicks on the buttons build steps only inside the editor.
  s.inputMode.clear();
}

void CancelRec_Click(app::Form1& form) {
  LeaveEditor(form);
  if (form.widthTwips() != app::kClosedPanelWidthTwips) app::RestoreEditorLayout(form);
  form.label(QStringLiteral("Label2"))->setCaption(QString());
}

void ReEd_Click(app::Form1& form) {
  form.steps().clear();
  form.state().storeTarget.clear();
  ShowStoreTarget(form);
  form.setShown({"ReEd", "Label22", "KillNote", "KillFile"}, false);
  form.setModeCaption(QStringLiteral("Edit"), app::kModeCaptionPoints);
  showCommentPrompt(form);
}

void SaveName_Change(app::Form1& form) {
  form.textBox(QStringLiteral("SaveName"))->setBackColor(app::kWhite);
}

}  // namespace zondrel::editor::ui
