/*
 * Assembles the step editor's presenter from the window. The window's named controls are mapped
 * onto the editor's roles. Two fixed handle lists are resolved into the widgets that leaving the
 * editor shows and hides. The editor's requests to other features become lambdas over the form's
 * presenters, panels and controls. buildEditor joins the three and gives the result a QObject
 * parent that owns it.
 */
#include "app/editing/EditorBuilder.h"

#include <array>

#include "app/Form1.h"
#include "app/ModeViews.h"
#include "app/Panels.h"
#include "app/board/BoardPresenter.h"
#include "app/editing/EditorPresenter.h"
#include "app/keyboard/KeyboardPresenter.h"
#include "app/library/LibraryPresenter.h"

namespace zondrel::app::editing {

namespace {

// What leaving the editor shows and hides, beside the free-play view.
constexpr std::array kShownOnLeave{
    control::kVRMode,   control::kLabel28,    control::kRecordLession, control::kRecord,
    control::kLabel5,   control::kPlayStop,   control::kLabel2,        control::kPlayMode,
    control::kLabel6,   control::kRecordList, control::kLabel3,        control::kNoteList,
    control::kLabel1,   control::kLabel8,     control::kPicture1,      control::kPicture2,
    control::kPicture3, control::kPicture4};
// Most entries are the control namespace's constants, and a few are spelled
// controlHandle<&Controls::...>. Both kinds share the one ControlHandle type the array and
// widgetsOf require.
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

// Resolves each handle against ui in array order, so the widgets are shown or hidden in the order
// listed.
template <std::size_t N>
std::vector<QWidget*> widgetsOf(const Controls& ui, const std::array<ControlHandle, N>& handles) {
  std::vector<QWidget*> widgets;
  for (const ControlHandle handle : handles) widgets.push_back(handle(ui));
  return widgets;
}

// The designated initializers must follow EditorWidgets' declaration order, so a new role goes
// into the same place in both.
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
          .pendingNotes = ui.EditorTMP2,
          .pendingButtons = ui.EditorTMP3,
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

// Each lambda keeps references to form, its presenters and ui, which must outlive the presenter.
// The board, library and keyboard presenters are reached only when a lambda runs, not here.
EditorNeighbours neighboursOf(Form1& form, const Controls& ui) {
  Presenters& p = form.presenters();
  return {
      .resetKeyColours = [&p] { p.board->resetKeyColours(); },
      .putAwayRecord = [&p] { p.library->putAwayRecord(); },
      .pickedComment = [&p] { return p.library->pickedComment(); },
      .clearPickedComment = [&p] { p.library->clearPickedComment(); },
      .clearPickedName = [&p] { p.library->clearPickedName(); },
      .savesLesson = [&p] { return p.library->lessonsShown(); },
      .showSavedRecord =
          [&p] {
            p.library->refreshRecords();
            p.board->showNoteTables();
          },
      .closeSidePanel = [&form] { form.panels().closePanel(); },
      .restoreLayout = [&form] { form.panels().restoreEditorLayoutIfCompact(); },
      .plainNoteFormat = [&ui] { ui.OrvezFormat->setValue(false); },
      .showKeyboardCaption = [&p] { p.keyboard->showCaption(); },
      .version = [&ui] { return ui.Version->caption(); },
  };
}

}  // namespace

// form serves as the presenter's window, and the presenter is created as a child of parent, so
// deleting parent deletes it.
EditorPresenter* buildEditor(core::Core& core, Form1& form, const Controls& ui, QObject* parent) {
  return new EditorPresenter(core, form, widgetsOf(ui), neighboursOf(form, ui), parent);
}

}  // namespace zondrel::app::editing
