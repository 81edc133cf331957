#include "app/editing/LiveRecording.h"

#include <QRandomGenerator>

#include "app/Window.h"
#include "app/editing/EditorPresenter.h"
#include "core/Core.h"

namespace zondrel::app::editing {

namespace {

const QString kRecording = QStringLiteral("Recording ...");
const QString kBlinkOn = QStringLiteral("<< >>");
const QString kBlinkOff = QStringLiteral("<<     >>");

}  // namespace

QString recordedComment() {
  // The release without its patch number, as the version label shows it.
  const QString release = QStringLiteral(ZONDREL_VERSION).section(u'.', 0, 1);
  return QStringLiteral("Recorded with Zondrel ") + release;
}

void EditorPresenter::toggleRecording() {
  window_.setModeCaption(kBlinkOn);
  core_.state().recordingBlinkOn = true;
  if (w_.recordTick->isActive()) {
    stopRecording();
  } else {
    startRecording();
  }
}

void EditorPresenter::startRecording() {
  core::AppState& s = core_.state();
  if (!s.savedEditorLabel) {
    s.savedEditorLabel = w_.openCaption->caption();
    w_.openCaption->setCaption(QStringLiteral("-->> ") + w_.openCaption->caption() +
                               QStringLiteral(" <<--"));
  }
  // The take is the step list from now on; a record picked before is put away.
  neighbours_.putAwayRecord();
  core_.recordingFlow().start();
  window_.clearAccordDisplay();
  w_.recordCaption->setCaption(kRecording);
  w_.recordTick->start();
  core_.setMode(core::ProgramMode::LiveRecording);
  w_.record->setPicture(w_.open->disabledPicture());
}

void EditorPresenter::stopRecording() {
  w_.recordCaption->setCaption(QStringLiteral("Record"));
  w_.recordTick->stop();
  core_.recordingFlow().stop();
  core_.setMode(core::ProgramMode::KeyboardPlay);  // keyboard play goes on
  w_.record->setPicture(w_.record->disabledPicture());
  const int r = static_cast<int>(QRandomGenerator::global()->bounded(1000));
  w_.saveName->setText(QStringLiteral("Rec_%1").arg(r));
  neighbours_.showKeyboardCaption();
  w_.comment->setText(recordedComment());
}

void EditorPresenter::endRecording() {
  if (core_.mode() == core::ProgramMode::LiveRecording) toggleRecording();
  w_.recordTick->stop();
}

void EditorPresenter::recordTick() {
  core::AppState& s = core_.state();
  w_.recordTick->setInterval(core_.player().tickInterval());
  s.recordingBlinkOn = !s.recordingBlinkOn;
  window_.setModeCaption(s.recordingBlinkOn ? kBlinkOn : kBlinkOff);
  core_.recordingFlow().tick();
}

}  // namespace zondrel::app::editing
