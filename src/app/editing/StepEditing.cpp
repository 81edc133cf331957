#include "app/editing/StepEditing.h"

#include "app/Form1.h"
#include "app/board/NoteTableUi.h"
#include "app/controls/ControlBase.h"
#include "core/Core.h"
#include "records/StepModel.h"

namespace zondrel::app::editing {

namespace {

using records::StoreMode;

// The controls that show where the next store goes.
struct StoreTargetView {
  app::CommandButton* store;           // takes the chord under construction
  const app::CommandButton* images;    // holds the store button's three images
  app::CommandButton* replaceInsert;   // switches between replace and insert
  const app::CommandButton* gestures;  // holds the switch's two images
  app::CommandButton* deleteRow;
  app::Label* caption;  // over the store button
  const app::Label* replaceCaption;
  const app::Label* insertCaption;
  const QString& appendCaption;

  void showRowTools(bool shown) const {
    deleteRow->setVisible(shown);
    replaceInsert->setVisible(shown);
  }

  void draw(StoreMode mode) const {
    switch (mode) {
      case StoreMode::Append:
        store->setPicture(images->disabledPicture());
        caption->setCaption(appendCaption);
        showRowTools(false);
        return;
      case StoreMode::Replace:
        store->setPicture(images->picture());
        caption->setCaption(replaceCaption->caption());
        replaceInsert->setPicture(gestures->downPicture());
        showRowTools(true);
        return;
      case StoreMode::Insert:
        store->setPicture(images->downPicture());
        caption->setCaption(insertCaption->caption());
        replaceInsert->setPicture(gestures->picture());
        showRowTools(true);
        return;
    }
  }
};

core::EditorFlow& flow(app::Form1& form) {
  return form.core().editorFlow();
}

}  // namespace

void ConnectStepEditing(app::Form1& form) {
  core::EditorFlow& editor = flow(form);
  editor.onLimit([&form] { form.showLimit(); });
  editor.onNothingToStore([&form] { form.beep(); });
  editor.onMarksCleared([&form] {
    board::ResetKeyColours(form);
    form.state().markedKeys = 0;
  });
  const app::Controls& ui = form.ui();
  const StoreTargetView target{ui.NextRecord, ui.PicStore, ui.RepIns,
                               ui.InsRep,     ui.KillNote, ui.Label11,
                               ui.Label23,    ui.Label24,  form.state().acceptChordCaption};
  editor.onStoreTarget([target](StoreMode mode) { target.draw(mode); });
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
  board::ResetKeyColours(form);
}

void EditMute_Click(app::Form1& form) {
  flow(form).storePause(false);
  board::ResetKeyColours(form);
}

void AddInstrument_Click(app::Form1& form) {
  flow(form).storeInstrument();
  board::ResetKeyColours(form);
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

}  // namespace zondrel::app::editing
