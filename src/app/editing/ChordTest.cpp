#include "app/Artwork.h"
#include "app/Window.h"
#include "app/controls/ControlBase.h"
#include "app/editing/EditorPresenter.h"
#include "core/Core.h"

namespace zondrel::app::editing {

namespace {

// The tag says the test's state to whoever reads the button; the player holds it.
const QString kIdle = QStringLiteral("TEST");
const QString kRunning = QStringLiteral("STOP");

}  // namespace

// Undoes what the chord test's view disabled and hid.
void EditorPresenter::enableEditing() {
  for (QWidget* w :
       std::initializer_list<QWidget*>{w_.store, w_.ringingPause, w_.silentPause, w_.save, w_.steps,
                                       w_.replaceInsert, w_.deleteRow, w_.restart, w_.instrument}) {
    w->setEnabled(true);
  }
  w_.cancel->show();
}

void EditorPresenter::showTestIdle() {
  app::setTag(w_.chordTest, kIdle);
  w_.chordTest->setPicture(picture(Art::Play));
  w_.chordTestTick->stop();
}

void EditorPresenter::endChordTest() {
  // A test ended with the editor must not leave the editing controls disabled for its next visit.
  if (core_.player().chordTestRunning()) {
    enableEditing();
    core_.resumeMode(core::ProgramMode::Editor);
  }
  core_.player().endChordTest();
  showTestIdle();
  window_.hideMarkers();
}

void EditorPresenter::toggleChordTest() {
  core::PlaybackFlow& flow = core_.playbackFlow();
  if (!core_.player().chordTestRunning()) {
    if (!flow.chordTestFits()) {
      window_.showLimit();
      return;
    }
    app::setTag(w_.chordTest, kRunning);
    w_.chordTest->setPicture(picture(Art::Stop));
    core_.setMode(core::ProgramMode::ChordTest);
    flow.startChordTest();
    w_.chordTestTick->setInterval(flow.chordTestFirstInterval());
    w_.chordTestTick->start();
    return;
  }
  flow.stopChordTest();
  showTestIdle();
  enableEditing();
  core_.resumeMode(core::ProgramMode::Editor);
  window_.hideMarkers();
}

void EditorPresenter::chordTestTick() {
  core::PlaybackFlow& flow = core_.playbackFlow();
  w_.chordTestTick->setInterval(flow.tickInterval());
  flow.chordTestTick();
}

}  // namespace zondrel::app::editing
