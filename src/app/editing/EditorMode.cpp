/*
 * Moves the step editor in and out of the program's modes. enter() switches to Editor mode and
 * clears the key colours, MIDI and the pending chord. It then shows the list either as loaded or
 * as a fresh one waiting for a comment. leave() ends any chord test, empties the step list,
 * restores the free-play view and returns to FreePlay mode. cancel() and restart() build on these
 * with the library and the player.
 */
#include "app/Window.h"
#include "app/controls/ControlBase.h"
#include "app/editing/EditorPresenter.h"
#include "app/editing/LiveRecording.h"
#include "core/Core.h"

namespace zondrel::app::editing {

void EditorPresenter::showCommentPrompt() {
  w_.comment->show();
  w_.comment->setPrompt(window_.text("ui.commentPrompt"));
  neighbours_.clearPickedComment();
}

void EditorPresenter::enter() {
  core::AppState& s = core_.state();
  // The editor names itself only over an empty list; a loaded list keeps the caption shown.
  const QString shown = window_.modeCaption();
  core_.setMode(core::ProgramMode::Editor);
  const bool loaded = core_.steps().count() > 0;
  if (loaded) window_.setModeCaption(shown);
  neighbours_.resetKeyColours();
  s.markedKeys = 0;
  core_.midi().ResetMidi();
  core_.editorFlow().clearPending();
  // A waiting recording leaves its label in the state only once. It is moved to the open button's
  // caption and reset, so the next visit does not see it again.
  const bool recorded = s.savedEditorLabel.has_value();
  if (recorded) {
    w_.openCaption->setCaption(*s.savedEditorLabel);
    s.savedEditorLabel.reset();
  }
  // A recording keeps its own comment; a loaded record brings the one shown with it.
  w_.comment->setText(recorded ? recordedComment() : neighbours_.pickedComment());
  window_.clearAccordDisplay();
  if (loaded) {
    w_.restart->show();
    w_.restartCaption->show();
  } else {
    window_.setModeCaption(QStringLiteral("EDIT"), kModeCaptionPoints);
    showCommentPrompt();
  }
  // The list may still show the row a recording selected last: it is not the user's pick.
  core_.steps().beginVisit();
  core_.editorFlow().showStoreTarget();
  w_.pending->setBorder(true);
  w_.pending->show();
  window_.hideMarkers();
  s.activeInstrument = s.selectedInstrument;
  // Only the exact string "TRUE" shows the help panels.
  const bool help = s.helpEditSetting == QStringLiteral("TRUE");
  w_.help1->setVisible(help);
  w_.help2->setVisible(help);
}

void EditorPresenter::leave() {
  if (core_.soundOn()) core_.midi().ResetMidi();
  core_.editorFlow().clearPending();
  w_.pending->setBorder(false);
  w_.pending->hide();
  // The chord test is ended before the step list is cleared, and FreePlay mode is set last, after
  // the free-play view is in place.
  endChordTest();
  w_.chordTest->hide();
  core_.steps().clear();
  for (QWidget* shown : w_.shownOnLeave) shown->show();
  for (QWidget* hidden : w_.hiddenOnLeave) hidden->hide();
  w_.store->setEnabled(false);
  w_.save->setEnabled(false);
  window_.clearAccordDisplay();
  if (core_.state().sidePanelOpen) neighbours_.closeSidePanel();
  neighbours_.plainNoteFormat();
  window_.setModeCaption(QStringLiteral("FREE PLAY"), kModeCaptionPoints);
  core_.setMode(core::ProgramMode::FreePlay);
}

void EditorPresenter::cancel() {
  leave();
  neighbours_.restoreLayout();
  neighbours_.clearPickedName();
  core_.player().unload();
}

void EditorPresenter::restart() {
  core_.steps().clear();
  core_.editorFlow().showStoreTarget();
  for (QWidget* w : {static_cast<QWidget*>(w_.restart), static_cast<QWidget*>(w_.restartCaption),
                     static_cast<QWidget*>(w_.deleteRow)}) {
    w->hide();
  }
  window_.setModeCaption(QStringLiteral("Edit"), kModeCaptionPoints);
  showCommentPrompt();
}

}  // namespace zondrel::app::editing
