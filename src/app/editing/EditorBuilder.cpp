#include "app/editing/EditorBuilder.h"

#include <array>

#include "app/Form1.h"
#include "app/ModeViews.h"
#include "app/Panels.h"
#include "app/board/NoteTableUi.h"
#include "app/editing/ChordTest.h"
#include "app/editing/EditorMode.h"
#include "app/editing/EditorPresenter.h"
#include "app/editing/LiveRecording.h"
#include "app/editing/SaveRecord.h"
#include "app/editing/StepEditing.h"
#include "app/library/RecordListUi.h"

namespace zondrel::app::editing {

namespace {

// What leaving the editor shows and hides, beside the free-play view.
constexpr std::array kShownOnLeave{
    control::kVRMode,   control::kLabel28,    control::kRecordLession, control::kRecord,
    control::kLabel5,   control::kPlayStop,   control::kLabel2,        control::kPlayMode,
    control::kLabel6,   control::kRecordList, control::kLabel3,        control::kNoteList,
    control::kLabel1,   control::kLabel8,     control::kPicture1,      control::kPicture2,
    control::kPicture3, control::kPicture4};
constexpr std::array kHiddenOnLeave{control::kInstPlus,
                                    control::kInstMinus,
                                    control::kLabel20,
                                    control::kLabel21,
                                    controlHandle<&Controls::Label22>,
                                    control::kReEd,
                                    control::kRepIns,
                                    control::kZahlenSchirm,
                                    control::kKillNote,
                                    control::kEditBox,
                                    control::kEditMute,
                                    control::kEditBreak,
                                    control::kNotenSchirm,
                                    control::kNextRecord,
                                    control::kSaveRecord,
                                    control::kSaveName,
                                    control::kLabel4,
                                    control::kCancelRec,
                                    controlHandle<&Controls::Tafel1>,
                                    controlHandle<&Controls::Tafel2>,
                                    controlHandle<&Controls::Comment>,
                                    control::kLabel26,
                                    control::kOrvezFormat,
                                    control::kShrink,
                                    control::kAddInstrument,
                                    control::kLabel27,
                                    control::kCheck2,
                                    control::kLabel9,
                                    control::kLabel10,
                                    control::kLabel11};

template <std::size_t N>
std::vector<QWidget*> widgetsOf(const Controls& ui, const std::array<ControlHandle, N>& handles) {
  std::vector<QWidget*> widgets;
  for (const ControlHandle handle : handles) widgets.push_back(handle(ui));
  return widgets;
}

EditorWidgets widgetsOf(const Controls& ui) {
  return {.open = ui.Record,
          .openCaption = ui.Label5,
          .cancel = ui.CancelRec,
          .restart = ui.ReEd,
          .restartCaption = ui.Label22,
          .saveName = ui.SaveName,
          .save = ui.SaveRecord,
          .comment = ui.Comment,
          .pending = ui.EditorTMP,
          .steps = ui.EditBox,
          .store = ui.NextRecord,
          .storeCaption = ui.Label11,
          .replaceCaption = ui.Label23,
          .insertCaption = ui.Label24,
          .replaceInsert = ui.RepIns,
          .deleteRow = ui.KillNote,
          .ringingPause = ui.EditBreak,
          .silentPause = ui.EditMute,
          .instrument = ui.AddInstrument,
          .help1 = ui.Tafel1,
          .help2 = ui.Tafel2,
          .chordTest = ui.TestAccords,
          .chordTestTick = ui.TestRun,
          .record = ui.OnlineRecord,
          .recordCaption = ui.RecordMe,
          .recordTick = ui.Recorder,
          .shownOnLeave = widgetsOf(ui, kShownOnLeave),
          .hiddenOnLeave = widgetsOf(ui, kHiddenOnLeave)};
}

EditorNeighbours neighboursOf(Form1& form, const Controls& ui) {
  return {
      .resetKeyColours = [&form] { board::ResetKeyColours(form); },
      .putAwayRecord = [&form] { library::PutAwayRecord(form); },
      .pickedComment = [&ui] { return ui.ShowComment->caption(); },
      .clearPickedComment = [&ui] { ui.ShowComment->setCaption(QString()); },
      .clearPickedName = [&ui] { ui.Label2->setCaption(QString()); },
      .savesLesson = [&ui] { return ui.RecordLession->value(); },
      .showSavedRecord =
          [&ui] {
            ui.RecordList->refresh();
            ui.NoteList->refresh();
            ui.NoteList->show();
          },
      .closeSidePanel = [&form] { app::ClosePanel(form); },
      .restoreLayout =
          [&form] {
            if (form.widthTwips() != app::kClosedPanelWidthTwips) app::RestoreEditorLayout(form);
          },
      .plainNoteFormat = [&ui] { ui.OrvezFormat->setValue(false); },
      .showKeyboardCaption = [&ui] { ui.Label28->show(); },
      .version = [&ui] { return ui.Version->caption(); },
  };
}

EditorPresenter& editor(Form1& form) {
  return *form.presenters().editor;
}

}  // namespace

EditorPresenter* buildEditor(core::Core& core, Form1& form, const Controls& ui, QObject* parent) {
  return new EditorPresenter(core, form, widgetsOf(ui), neighboursOf(form, ui), parent);
}

void Record_Click(Form1& form) {
  editor(form).enter();
}
void CancelRec_Click(Form1& form) {
  editor(form).cancel();
}
void ReEd_Click(Form1& form) {
  editor(form).restart();
}
void SaveName_Change(Form1& form) {
  editor(form).saveNameEdited();
}
void SaveRecord_Click(Form1& form) {
  editor(form).save();
}
void NextRecord_Click(Form1& form) {
  editor(form).storeChord();
}
void EditBreak_Click(Form1& form) {
  editor(form).storePause(true);
}
void EditMute_Click(Form1& form) {
  editor(form).storePause(false);
}
void AddInstrument_Click(Form1& form) {
  editor(form).storeInstrument();
}
void KillNote_Click(Form1& form) {
  editor(form).deleteRow();
}
void RepIns_Click(Form1& form) {
  editor(form).toggleReplace();
}
void EditBox_Click(Form1& form) {
  editor(form).rowClicked();
}
void OnlineRecord_Click(Form1& form) {
  editor(form).toggleRecording();
}
void Recorder_Timer(Form1& form) {
  editor(form).recordTick();
}
void TestAccords_Click(Form1& form) {
  editor(form).toggleChordTest();
}
void TestRun_Timer(Form1& form) {
  editor(form).chordTestTick();
}

}  // namespace zondrel::app::editing
