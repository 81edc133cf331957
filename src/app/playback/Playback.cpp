#include "app/playback/Playback.h"

#include <QTimer>

#include "app/Artwork.h"
#include "app/Form1.h"
#include "app/Panels.h"
#include "app/Window.h"
#include "app/board/BoardPresenter.h"
#include "app/controls/CheckBox.h"
#include "app/controls/CommandButton.h"
#include "app/controls/ListBox.h"
#include "app/controls/SimpleControls.h"
#include "app/editing/EditorPresenter.h"
#include "app/keyboard/KeyboardPresenter.h"
#include "app/library/LibraryPresenter.h"
#include "core/Core.h"
#include "core/PracticeFlow.h"
#include "records/Player.h"

namespace zondrel::app::playback {

using records::PlayMode;

PlaybackPresenter::PlaybackPresenter(core::Core& core, Window& window, core::PracticeFlow& practice,
                                     PlaybackWidgets widgets, PlaybackLinks links, QObject* parent)
    : QObject(parent),
      core_(core),
      window_(window),
      practice_(practice),
      ui_(std::move(widgets)),
      links_(std::move(links)) {
  connectFlows();
  connectControls();
}

void PlaybackPresenter::connectFlows() {
  core::PlaybackFlow& flow = core_.playbackFlow();
  flow.onMarkers([this](const std::vector<core::ChordMarker>& markers) {
    window_.hideMarkers();
    ui_.chordDisplay->setCaption(QString());
    for (const core::ChordMarker& m : markers) {
      window_.showMarker(m.voice, m.button, window_.boardButton(m.button)->caption());
    }
  });
  flow.onFollowStep([this](int position) { followStep(position); });
  flow.onLoopEnded([this] { practice_.loopEnded(); });
  flow.onPracticeTick([this] { return practice_.tick(); });
  flow.onStopping([this] { showStopped(); });
  using F = core::PracticeFlow;
  connect(&practice_, &F::followStep, this, &PlaybackPresenter::followStep);
  connect(&practice_, &F::stopRequested, this, &PlaybackPresenter::stop);
  connect(&practice_, &F::tempoChanged, this,
          [this] { ui_.tick->setInterval(core_.player().tickInterval()); });
}

void PlaybackPresenter::connectControls() {
  connect(ui_.play, &QAbstractButton::clicked, this, &PlaybackPresenter::play);
  connect(ui_.pause, &QAbstractButton::clicked, this, &PlaybackPresenter::pause);
  connect(ui_.stop, &QAbstractButton::clicked, this, &PlaybackPresenter::stop);
  connect(ui_.replayMode, &QAbstractButton::clicked, this, &PlaybackPresenter::nextReplayMode);
  connect(ui_.faster, &QAbstractButton::clicked, this, [this] { changeTempo(+1); });
  connect(ui_.slower, &QAbstractButton::clicked, this, [this] { changeTempo(-1); });
  connect(ui_.tick, &QTimer::timeout, this, &PlaybackPresenter::timerTick);
  // The two display lists select the same row.
  connect(ui_.numbers, &ListBox::clickEvent, this, [this] {
    if (ui_.notes->listIndex() != ui_.numbers->listIndex())
      ui_.notes->setListIndex(ui_.numbers->listIndex());
  });
  connect(ui_.notes, &ListBox::clickEvent, this, [this] {
    if (ui_.numbers->listIndex() != ui_.notes->listIndex())
      ui_.numbers->setListIndex(ui_.notes->listIndex());
  });
}

void PlaybackPresenter::setShown(const std::vector<QWidget*>& widgets, bool shown) {
  for (QWidget* w : widgets) w->setVisible(shown);
}

void PlaybackPresenter::followStep(int position) {
  if (ui_.notes->rowCount() < position) {
    window_.beep();
    return;
  }
  ui_.notes->setListIndex(position - 1);  // its click selects the same row in the number list
}

// Playback has stopped: practice's run ends while the player still knows where it was, and the
// record choice comes back.
void PlaybackPresenter::showStopped() {
  ui_.tick->stop();
  practice_.stop();
  setShown({ui_.showNumbers, ui_.showNotes, ui_.pause, ui_.pauseLabel, ui_.stop, ui_.stopLabel},
           false);
  window_.hideMarkers();
  links_.showRecordChoice(true);
  setShown({ui_.play, ui_.playLabel}, true);
}

void PlaybackPresenter::play() {
  if (!core_.playbackFlow().start()) {
    links_.markRecordList();
    return;
  }
  setShown({ui_.play, ui_.playLabel}, false);
  links_.showRecordChoice(false);
  setShown({ui_.pause, ui_.pauseLabel, ui_.stop, ui_.stopLabel, ui_.numbers}, true);
  window_.clearAccordDisplay();
  for (CheckBox* box : {ui_.showNumbers, ui_.showNotes}) {
    box->show();
    box->setValue(true);
  }
  ui_.tick->start();
  practice_.start();
}

void PlaybackPresenter::pause() {
  ui_.tick->stop();
  practice_.pause();
  setShown({ui_.pauseLabel, ui_.pause}, false);
  setShown({ui_.play, ui_.playLabel}, true);
  setShown({ui_.showNumbers, ui_.showNotes}, false);
}

void PlaybackPresenter::stop() {
  core_.playbackFlow().stop();
}

void PlaybackPresenter::nextReplayMode() {
  if (core_.player().mode() != PlayMode::Single) window_.clearAccordDisplay();
  switch (practice_.nextPlayMode()) {
    case PlayMode::Single:
      ui_.replayMode->setPicture(ui_.replayModePictures->downPicture());
      break;
    case PlayMode::Repeat:
      ui_.replayMode->setPicture(ui_.replayModePictures->picture());
      break;
    case PlayMode::Wait:
      ui_.replayMode->setPicture(app::picture(app::Art::ModeWait));
      if (!core_.state().sidePanelOpen) links_.openSidePanel();
      break;
    case PlayMode::Test:
    case PlayMode::ChordTest:
      break;
  }
}

QPixmap PlaybackPresenter::stopPicture() const {
  return ui_.stop->picture();
}

bool PlaybackPresenter::ticking() const {
  return ui_.tick->isActive();
}

void PlaybackPresenter::stopTicking() {
  ui_.tick->stop();
}

void PlaybackPresenter::showSinglePlay() {
  ui_.replayMode->setPicture(ui_.replayModePictures->downPicture());
}

void PlaybackPresenter::changeTempo(int steps) {
  practice_.changeTempo(steps);
}

void PlaybackPresenter::timerTick() {
  core::PlaybackFlow& flow = core_.playbackFlow();
  ui_.tick->setInterval(flow.tickInterval());
  flow.timerTick();
}

PlaybackPresenter* buildPlayback(core::Core& core, app::Form1& form, app::Controls& ui,
                                 QObject* parent) {
  PlaybackWidgets w;
  w.play = ui.PlayStop;
  w.playLabel = ui.Label8;
  w.pause = ui.Break;
  w.pauseLabel = ui.Label12;
  w.stop = ui.StopReplay;
  w.stopLabel = ui.Label7;
  w.replayMode = ui.PlayMode;
  w.replayModePictures = ui.PlayMode2;
  w.faster = ui.SpeedUp;
  w.slower = ui.SpeedDown;
  w.numbers = ui.ZahlenSchirm;
  w.notes = ui.NotenSchirm;
  w.showNumbers = ui.Check3;
  w.showNotes = ui.Check1;
  w.chordDisplay = ui.Ausgabe;
  w.tick = ui.Timer1;
  Presenters& p = form.presenters();
  PlaybackLinks links{.openSidePanel = [&form] { form.panels().openPanel(); },
                      .markRecordList = [&p] { p.library->markList(); },
                      .showRecordChoice =
                          [&p](bool shown) {
                            // Playing hides the delete button; stopping leaves it as it is.
                            p.library->showChoice(shown);
                            p.board->showNoteTableChoice(shown);
                            p.editor->showOpenButton(shown);
                            p.keyboard->setCaptionShown(shown);
                          }};
  return new PlaybackPresenter(core, form, form.practiceFlow(), std::move(w), std::move(links),
                               parent);
}

}  // namespace zondrel::app::playback
