#include "app/editing/EditorMode.h"

#include "app/Form1.h"
#include "app/Panels.h"
#include "app/board/NoteTableUi.h"
#include "app/controls/ControlBase.h"
#include "app/editing/ChordTest.h"
#include "app/editing/LiveRecording.h"
#include "app/editing/StepEditing.h"

namespace zondrel::app::editing {

namespace {

void showCommentPrompt(app::Form1& form) {
  app::TextBox* comment = form.ui().Comment;
  comment->show();
  comment->setPrompt(form.text("ui.commentPrompt"));
  form.ui().ShowComment->setCaption(QString());
}

}  // namespace

void Record_Click(app::Form1& form) {
  core::AppState& s = form.state();
  // The editor names itself only over an empty list; a loaded list keeps the caption shown.
  const QString shown = form.ui().Infos->caption();
  form.setMode(core::ProgramMode::Editor);
  if (form.steps().count() > 0) form.setModeCaption(shown);
  board::ResetKeyColours(form);
  s.markedKeys = 0;
  form.midi().ResetMidi();
  ClearStepBuffer(form);
  app::Label* editorLabel = form.ui().Label5;
  const bool recorded = s.savedEditorLabel.has_value();
  if (recorded) {
    editorLabel->setCaption(*s.savedEditorLabel);
    s.savedEditorLabel.reset();
  }
  // A recording keeps its own comment; a loaded record brings the one shown with it.
  form.ui().Comment->setText(recorded ? editing::recordedComment()
                                      : form.ui().ShowComment->caption());
  form.ui().TestAccords->show();
  form.clearAccordDisplay();
  form.setShown({form.ui().EditBox, form.ui().InstPlus, form.ui().InstMinus}, true);
  form.setShown({form.ui().VRMode, form.ui().Label28}, false);
  if (form.steps().count() > 0) {
    form.setShown({form.ui().ReEd, form.ui().Label22}, true);
  } else {
    form.setModeCaption(QStringLiteral("EDIT"), app::kModeCaptionPoints);
    showCommentPrompt(form);
  }
  // The list may still show the row a recording selected last: it is not the user's pick.
  form.steps().beginVisit();
  ShowStoreTarget(form);
  app::Label* step = form.ui().EditorTMP;
  step->setBorder(true);
  step->show();
  form.hideMarkers();
  form.setShown(
      {form.ui().Check1,   form.ui().RecordLession, form.ui().NotenSchirm, form.ui().ZahlenSchirm,
       form.ui().Record,   form.ui().Label5,        form.ui().PlayStop,    form.ui().Label2,
       form.ui().PlayMode, form.ui().Label6,        form.ui().StopReplay,  form.ui().Label7,
       form.ui().KillFile, form.ui().Picture1,      form.ui().Picture2,    form.ui().Picture3,
       form.ui().Picture4, form.ui().Label8,        form.ui().RecordList,  form.ui().Label3,
       form.ui().NoteList, form.ui().Label1},
      false);
  form.ui().Check2->show();
  s.activeInstrument = s.selectedInstrument;
  form.setShown({form.ui().EditBreak, form.ui().EditMute, form.ui().Label20, form.ui().Label21,
                 form.ui().Label26, form.ui().Shrink, form.ui().OrvezFormat,
                 form.ui().AddInstrument, form.ui().Label27, form.ui().Label9, form.ui().Label10,
                 form.ui().Label11, form.ui().CancelRec, form.ui().NextRecord, form.ui().SaveName,
                 form.ui().Label4, form.ui().SaveRecord},
                true);
  form.ui().NextRecord->setEnabled(true);
  form.ui().SaveRecord->setEnabled(true);
  const bool help = s.helpEditSetting == QStringLiteral("TRUE");
  form.setShown({form.ui().Tafel1, form.ui().Tafel2}, help);
  form.ui().AccordDisplay->setCaption(QString());
}

void LeaveEditor(app::Form1& form) {
  core::AppState& s = form.state();
  form.setShown({form.ui().InstPlus, form.ui().InstMinus}, false);
  if (form.ui().SoundOnOff->value()) {
    form.midi().ResetMidi();
  }
  ClearStepBuffer(form);
  app::Label* step = form.ui().EditorTMP;
  step->setBorder(false);
  step->hide();
  editing::EndChordTest(form);
  form.ui().TestAccords->hide();
  form.setShown(
      {form.ui().Label20, form.ui().Label21, form.ui().Label22, form.ui().ReEd, form.ui().RepIns},
      false);
  form.setShown({form.ui().VRMode, form.ui().Label28}, true);
  form.steps().clear();
  form.setShown({form.ui().RecordLession, form.ui().Record, form.ui().Label5, form.ui().PlayStop,
                 form.ui().Label2, form.ui().PlayMode, form.ui().Label6, form.ui().RecordList,
                 form.ui().Label3, form.ui().NoteList},
                true);
  form.setShown({form.ui().ZahlenSchirm, form.ui().KillNote, form.ui().EditBox, form.ui().EditMute,
                 form.ui().EditBreak, form.ui().NotenSchirm, form.ui().NextRecord,
                 form.ui().SaveRecord, form.ui().SaveName, form.ui().Label4, form.ui().CancelRec,
                 form.ui().Tafel1, form.ui().Tafel2, form.ui().Comment},
                false);
  form.ui().NextRecord->setEnabled(false);
  form.ui().SaveRecord->setEnabled(false);
  form.ui().AccordDisplay->setCaption(QString());
  if (s.sidePanelOpen) app::ClosePanel(form);
  form.setShown({form.ui().Label26, form.ui().OrvezFormat, form.ui().Shrink,
                 form.ui().AddInstrument, form.ui().Label27},
                false);
  form.ui().OrvezFormat->setValue(false);
  form.setShown({form.ui().Label1, form.ui().Label8, form.ui().Picture1, form.ui().Picture2,
                 form.ui().Picture3, form.ui().Picture4},
                true);
  form.setShown({form.ui().Check2, form.ui().Label9, form.ui().Label10, form.ui().Label11}, false);
  form.setModeCaption(QStringLiteral("FREE PLAY"), app::kModeCaptionPoints);
  form.setMode(core::ProgramMode::FreePlay);
}

void CancelRec_Click(app::Form1& form) {
  LeaveEditor(form);
  if (form.widthTwips() != app::kClosedPanelWidthTwips) app::RestoreEditorLayout(form);
  form.ui().Label2->setCaption(QString());
  form.player().unload();
}

void ReEd_Click(app::Form1& form) {
  form.steps().clear();
  ShowStoreTarget(form);
  form.setShown({form.ui().ReEd, form.ui().Label22, form.ui().KillNote, form.ui().KillFile}, false);
  form.setModeCaption(QStringLiteral("Edit"), app::kModeCaptionPoints);
  showCommentPrompt(form);
}

void SaveName_Change(app::Form1& form) {
  form.ui().SaveName->setBackColor(app::kWhite);
}

}  // namespace zondrel::app::editing
