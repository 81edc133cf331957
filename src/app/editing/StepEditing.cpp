#include "app/Artwork.h"
#include "app/Window.h"
#include "app/controls/ListBox.h"
#include "app/controls/SimpleControls.h"
#include "app/editing/EditorPresenter.h"
#include "app/library/StepListView.h"
#include "core/Core.h"
#include "records/StepModel.h"

namespace zondrel::app::editing {

using records::StoreMode;

void EditorPresenter::connectFlow() {
  core::EditorFlow& flow = core_.editorFlow();
  flow.onLimit([this] { window_.showLimit(); });
  flow.onNothingToStore([this] { window_.beep(); });
  flow.onMarksCleared([this] {
    neighbours_.resetKeyColours();
    core_.state().markedKeys = 0;
  });
  flow.onStoreTarget([this](StoreMode mode) { drawStoreTarget(mode); });
}

// From now on every change of the step model is drawn: its rows and the row it selects in the
// list, its step under construction in the captions.
void EditorPresenter::showStepChanges() {
  core_.steps().setOnChange([this](records::Change change) {
    using records::Change;
    const records::StepModel& model = core_.steps();
    if (change == Change::Rows) library::showChangedRows(*w_.steps, model);
    if (change == Change::Pending) {
      const records::PendingStep& pending = model.pending();
      w_.pending->setCaption(pending.display);
      w_.pendingNotes->setCaption(pending.notes);
      w_.pendingButtons->setCaption(pending.buttons);
    }
    if (change != Change::Pending) w_.steps->setListIndexQuietly(model.selectedRow());
  });
}

void EditorPresenter::showOpenButton(bool shown) {
  w_.open->setVisible(shown);
  w_.openCaption->setVisible(shown);
}

QString EditorPresenter::typedName() const {
  return w_.saveName->text();
}

QString EditorPresenter::comment() const {
  return w_.comment->text();
}

void EditorPresenter::showComment(const QString& comment) {
  w_.comment->setText(comment);
}

void EditorPresenter::enableStepTools(bool enabled) {
  for (CommandButton* tool : {w_.ringingPause, w_.silentPause, w_.instrument}) {
    tool->setEnabled(enabled);
  }
}

// The store button's image, the caption over it and the row tools, from where the next store
// goes.
void EditorPresenter::drawStoreTarget(StoreMode mode) {
  const bool onRow = mode != StoreMode::Append;
  w_.deleteRow->setVisible(onRow);
  w_.replaceInsert->setVisible(onRow);
  switch (mode) {
    case StoreMode::Append:
      w_.store->setPicture(picture(Art::StoreAppend));
      w_.storeCaption->setCaption(core_.state().acceptChordCaption);
      return;
    case StoreMode::Replace:
      w_.store->setPicture(picture(Art::StoreReplace));
      w_.storeCaption->setCaption(w_.replaceCaption->caption());
      w_.replaceInsert->setPicture(picture(Art::GestureInsert));
      return;
    case StoreMode::Insert:
      w_.store->setPicture(picture(Art::StoreInsert));
      w_.storeCaption->setCaption(w_.insertCaption->caption());
      w_.replaceInsert->setPicture(picture(Art::GestureReplace));
      return;
  }
}

void EditorPresenter::storeChord() {
  w_.deleteRow->hide();
  core_.editorFlow().store();
  for (QWidget* w : {w_.ringingPause, w_.silentPause, w_.instrument}) w->setEnabled(true);
}

// A pause or an instrument step is stored whatever the buttons show: their colours go, also when
// the store was refused.
void EditorPresenter::storePause(bool ringing) {
  core_.editorFlow().storePause(ringing);
  neighbours_.resetKeyColours();
}

void EditorPresenter::storeInstrument() {
  core_.editorFlow().storeInstrument();
  neighbours_.resetKeyColours();
}

void EditorPresenter::deleteRow() {
  // The list moves its selection to a neighbour of the removed row; nothing stays picked.
  core_.editorFlow().removePicked();
}

void EditorPresenter::toggleReplace() {
  core_.editorFlow().toggleReplace();
}

void EditorPresenter::rowClicked() {
  // While recording or testing chords the list follows the program, not the user.
  if (w_.recordTick->isActive()) return;
  if (core_.player().chordTestRunning()) {
    core_.editorFlow().showStoreTarget();
    return;
  }
  const bool picked = core_.editorFlow().clickRow(w_.steps->listIndex());
  w_.chordTest->setPicture(picked ? w_.chordTest->downPicture() : picture(Art::Play));
}

}  // namespace zondrel::app::editing
