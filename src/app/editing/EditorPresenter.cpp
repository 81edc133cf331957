/*
 * Builds the editor presenter and wires the editor's buttons, timers, step list and name box to
 * its methods. The constructor first shows the step list's current state, then connects the flow
 * and finally the widgets.
 */
#include "app/editing/EditorPresenter.h"

#include "app/Window.h"
#include "app/controls/ControlBase.h"
#include "core/Core.h"

namespace zondrel::app::editing {

EditorPresenter::EditorPresenter(core::Core& core, Window& window, EditorWidgets widgets,
                                 EditorNeighbours neighbours, QObject* parent)
    : QObject(parent),
      core_(core),
      window_(window),
      w_(std::move(widgets)),
      neighbours_(std::move(neighbours)) {
  showStepChanges();
  connectFlow();
  connectWidgets();
}

void EditorPresenter::connectWidgets() {
  connect(w_.record, &QAbstractButton::clicked, this, &EditorPresenter::toggleRecording);
  connect(w_.chordTest, &QAbstractButton::clicked, this, &EditorPresenter::toggleChordTest);
  connect(w_.save, &QAbstractButton::clicked, this, &EditorPresenter::save);
  connect(w_.open, &QAbstractButton::clicked, this, &EditorPresenter::enter);
  connect(w_.cancel, &QAbstractButton::clicked, this, &EditorPresenter::cancel);
  connect(w_.restart, &QAbstractButton::clicked, this, &EditorPresenter::restart);
  connect(w_.store, &QAbstractButton::clicked, this, &EditorPresenter::storeChord);
  // Both pause buttons share storePause and differ only in the ringing flag.
  connect(w_.ringingPause, &QAbstractButton::clicked, this, [this] { storePause(true); });
  connect(w_.silentPause, &QAbstractButton::clicked, this, [this] { storePause(false); });
  connect(w_.instrument, &QAbstractButton::clicked, this, &EditorPresenter::storeInstrument);
  connect(w_.deleteRow, &QAbstractButton::clicked, this, &EditorPresenter::deleteRow);
  connect(w_.replaceInsert, &QAbstractButton::clicked, this, &EditorPresenter::toggleReplace);
  connect(w_.recordTick, &QTimer::timeout, this, &EditorPresenter::recordTick);
  connect(w_.chordTestTick, &QTimer::timeout, this, &EditorPresenter::chordTestTick);
  connect(w_.steps, &ListBox::clickEvent, this, &EditorPresenter::rowClicked);
  connect(w_.saveName, &QLineEdit::textChanged, this, &EditorPresenter::saveNameEdited);
}

// Any change of the typed name, typed or set by code, turns the box's background back to white.
void EditorPresenter::saveNameEdited() {
  w_.saveName->setBackColor(app::kWhite);
}

}  // namespace zondrel::app::editing
