#include "editor/ui/StepEditing.h"

#include "accordion/ui/NoteTableUi.h"
#include "app/Form1.h"
#include "app/controls/ControlBase.h"
#include "records/StepModel.h"

namespace zondrel::editor::ui {

namespace {

using records::EditResult;
using records::StepModel;
using records::StoreMode;

void showStoreImage(app::Form1& form, const QPixmap& (app::CommandButton::*which)() const) {
  form.ui().NextRecord->setPicture((form.ui().PicStore->*which)());
}
void showAppendImage(app::Form1& form) {
  showStoreImage(form, &app::CommandButton::disabledPicture);
}
void showReplaceImage(app::Form1& form) {
  showStoreImage(form, &app::CommandButton::picture);
}
void showInsertImage(app::Form1& form) {
  showStoreImage(form, &app::CommandButton::downPicture);
}

void setLabel11From(app::Form1& form, const app::Label* holder) {
  form.ui().Label11->setCaption(holder->caption());
}

void showRowTools(app::Form1& form, bool shown) {
  form.ui().KillNote->setVisible(shown);
  form.ui().RepIns->setVisible(shown);
}

// Draws what a store did; the output is reset whatever happened.
void showStored(app::Form1& form, EditResult result) {
  if (result == EditResult::Limit) {
    form.showLimit();
  } else if (result == EditResult::Empty) {
    form.beep();
  } else {
    accordion::ui::ResetKeyColours(form);
    form.state().markedKeys = 0;
  }
  form.midi().ResetMidi();
}

// Stores a step that needs no buttons: a pause or an instrument change.
void storeWholeStep(app::Form1& form, const records::Step& step) {
  showStored(form, form.steps().storeWhole(step));
  accordion::ui::ResetKeyColours(form);
  ShowStoreTarget(form);
}

}  // namespace

void ShowStoreTarget(app::Form1& form) {
  const app::CommandButton* gestures = form.ui().InsRep;
  app::CommandButton* repIns = form.ui().RepIns;
  switch (form.steps().storeMode()) {
    case StoreMode::Append:
      showAppendImage(form);
      form.ui().Label11->setCaption(form.state().acceptChordCaption);
      showRowTools(form, false);
      return;
    case StoreMode::Replace:
      showReplaceImage(form);
      setLabel11From(form, form.ui().Label23);
      repIns->setPicture(gestures->downPicture());
      showRowTools(form, true);
      return;
    case StoreMode::Insert:
      showInsertImage(form);
      setLabel11From(form, form.ui().Label24);
      repIns->setPicture(gestures->picture());
      showRowTools(form, true);
      return;
  }
}

void ClearStepBuffer(app::Form1& form) {
  form.steps().clearPending();
}

void StoreEditorStep(app::Form1& form) {
  showStored(form, form.steps().store());
}

void NextRecord_Click(app::Form1& form) {
  form.ui().KillNote->hide();
  StoreEditorStep(form);
  for (QWidget* w : std::initializer_list<QWidget*>{form.ui().EditBreak, form.ui().EditMute,
                                                    form.ui().AddInstrument}) {
    w->setEnabled(true);
  }
  ShowStoreTarget(form);
}

void EditBreak_Click(app::Form1& form) {
  storeWholeStep(form, records::Step::pauseRing());
}

void EditMute_Click(app::Form1& form) {
  storeWholeStep(form, records::Step::pauseMute());
}

void AddInstrument_Click(app::Form1& form) {
  const core::AppState& s = form.state();
  storeWholeStep(form, records::Step::instrumentChange(
                           s.activeInstrument,
                           records::instrumentName(s.instrumentNames, s.activeInstrument)));
}

void KillNote_Click(app::Form1& form) {
  // The list moves its selection to a neighbour of the removed row; nothing stays picked.
  form.steps().removePicked();
  ShowStoreTarget(form);
}

void RepIns_Click(app::Form1& form) {
  form.steps().toggleReplace();
  ShowStoreTarget(form);
}

void EditBox_Click(app::Form1& form) {
  // While recording or testing chords the list follows the program, not the user.
  if (form.ui().Recorder->isActive()) return;
  if (form.player().chordTestRunning()) {
    ShowStoreTarget(form);
    return;
  }
  StepModel& steps = form.steps();
  app::CommandButton* test = form.ui().TestAccords;
  const bool picked = steps.userClick(form.ui().EditBox->listIndex()) >= 0;
  test->setPicture(picked ? test->downPicture() : form.ui().PlayStop->picture());
  ShowStoreTarget(form);
}

}  // namespace zondrel::editor::ui
