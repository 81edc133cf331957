#include "editor/ui/StepEditing.h"

#include "accordion/ui/NoteTableUi.h"
#include "app/Form1.h"
#include "app/controls/ControlBase.h"
#include "core/Core.h"
#include "records/StepModel.h"

namespace zondrel::editor::ui {

namespace {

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

void drawStoreTarget(app::Form1& form, StoreMode mode) {
  const app::CommandButton* gestures = form.ui().InsRep;
  app::CommandButton* repIns = form.ui().RepIns;
  switch (mode) {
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

core::EditorFlow& flow(app::Form1& form) {
  return form.core().editorFlow();
}

}  // namespace

void ConnectStepEditing(app::Form1& form) {
  core::EditorFlow& editor = flow(form);
  editor.onLimit([&form] { form.showLimit(); });
  editor.onNothingToStore([&form] { form.beep(); });
  editor.onMarksCleared([&form] {
    accordion::ui::ResetKeyColours(form);
    form.state().markedKeys = 0;
  });
  editor.onStoreTarget([&form](StoreMode mode) { drawStoreTarget(form, mode); });
}

void ShowStoreTarget(app::Form1& form) {
  flow(form).showStoreTarget();
}

void ClearStepBuffer(app::Form1& form) {
  flow(form).clearPending();
}

void StoreEditorStep(app::Form1& form) {
  flow(form).store();
}

void NextRecord_Click(app::Form1& form) {
  form.ui().KillNote->hide();
  StoreEditorStep(form);
  for (QWidget* w : std::initializer_list<QWidget*>{form.ui().EditBreak, form.ui().EditMute,
                                                    form.ui().AddInstrument}) {
    w->setEnabled(true);
  }
}

// A pause or an instrument step is stored whatever the buttons show: their colours go, also when
// the store was refused.
void EditBreak_Click(app::Form1& form) {
  flow(form).storePause(true);
  accordion::ui::ResetKeyColours(form);
}

void EditMute_Click(app::Form1& form) {
  flow(form).storePause(false);
  accordion::ui::ResetKeyColours(form);
}

void AddInstrument_Click(app::Form1& form) {
  flow(form).storeInstrument();
  accordion::ui::ResetKeyColours(form);
}

void KillNote_Click(app::Form1& form) {
  // The list moves its selection to a neighbour of the removed row; nothing stays picked.
  flow(form).removePicked();
}

void RepIns_Click(app::Form1& form) {
  flow(form).toggleReplace();
}

void EditBox_Click(app::Form1& form) {
  // While recording or testing chords the list follows the program, not the user.
  if (form.ui().Recorder->isActive()) return;
  if (form.player().chordTestRunning()) {
    ShowStoreTarget(form);
    return;
  }
  app::CommandButton* test = form.ui().TestAccords;
  const bool picked = flow(form).clickRow(form.ui().EditBox->listIndex());
  test->setPicture(picked ? test->downPicture() : form.ui().PlayStop->picture());
}

}  // namespace zondrel::editor::ui
