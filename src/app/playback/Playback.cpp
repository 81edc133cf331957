#include "app/playback/Playback.h"

#include "app/Artwork.h"
#include "app/Form1.h"
#include "app/Panels.h"
#include "core/Core.h"
#include "core/PracticeFlow.h"
#include "records/Player.h"

namespace zondrel::app::playback {

// The rules this part of the window shows, by their own names.
using namespace zondrel::records;

namespace {

// Playback has stopped: practice's run ends while the player still knows where it was, and the
// record list's controls come back.
void showStopped(app::Form1& form) {
  form.ui().Timer1->stop();
  form.practiceFlow().stop();
  form.setShown({form.ui().Check3, form.ui().Check1, form.ui().Break, form.ui().Label12,
                 form.ui().StopReplay, form.ui().Label7},
                false);
  form.hideMarkers();
  form.setShown({form.ui().RecordLession, form.ui().RecordList, form.ui().Label3,
                 form.ui().NoteList, form.ui().Label1, form.ui().Record, form.ui().Label5,
                 form.ui().Label28, form.ui().PlayStop, form.ui().Label8},
                true);
}

}  // namespace

void FollowStep(app::Form1& form, int position) {
  app::ListBox* notes = form.ui().NotenSchirm;
  if (notes->rowCount() < position) {
    form.beep();
    return;
  }
  notes->setListIndex(position - 1);  // its click selects the same row in the number list
}

void WirePlayback(app::Form1& form) {
  core::PlaybackFlow& flow = form.core().playbackFlow();
  flow.onMarkers([&form](const std::vector<core::ChordMarker>& markers) {
    form.hideMarkers();
    form.ui().Ausgabe->setCaption(QString());
    for (const core::ChordMarker& m : markers) {
      form.showMarker(m.voice, m.button, form.Keys(m.button)->caption());
    }
  });
  flow.onFollowStep([&form](int position) { FollowStep(form, position); });
  flow.onLoopEnded([&form] { form.practiceFlow().loopEnded(); });
  flow.onPracticeTick([&form] { return form.practiceFlow().tick(); });
  flow.onStopping([&form] { showStopped(form); });
}

void PlayTick(app::Form1& form) {
  form.core().playbackFlow().playTick();
}

void Timer1_Timer(app::Form1& form) {
  core::PlaybackFlow& flow = form.core().playbackFlow();
  form.ui().Timer1->setInterval(flow.tickInterval());
  flow.timerTick();
}

void PlayStop_Click(app::Form1& form) {
  if (!form.core().playbackFlow().start()) {
    form.ui().RecordList->setBackColor(form.state().highlightColour);
    return;
  }
  form.setShown({form.ui().KillFile, form.ui().Label28, form.ui().PlayStop, form.ui().Label8,
                 form.ui().RecordLession, form.ui().RecordList, form.ui().Label3,
                 form.ui().NoteList, form.ui().Label1, form.ui().Record, form.ui().Label5},
                false);
  form.setShown({form.ui().Break, form.ui().Label12, form.ui().StopReplay, form.ui().Label7,
                 form.ui().ZahlenSchirm},
                true);
  form.clearAccordDisplay();
  for (app::CheckBox* box : {form.ui().Check3, form.ui().Check1}) {
    box->show();
    box->setValue(true);
  }
  form.ui().Timer1->start();
  form.practiceFlow().start();
}

void Break_Click(app::Form1& form) {
  form.ui().Timer1->stop();
  form.practiceFlow().pause();
  form.setShown({form.ui().Label12, form.ui().Break}, false);
  form.setShown({form.ui().PlayStop, form.ui().Label8}, true);
  form.setShown({form.ui().Check3, form.ui().Check1}, false);
}

void StopReplay_Click(app::Form1& form) {
  form.core().playbackFlow().stop();
}

void PlayMode_Click(app::Form1& form) {
  Player& player = form.player();
  app::CommandButton* mode = form.ui().PlayMode;
  const app::CommandButton* pictures = form.ui().PlayMode2;
  if (player.mode() == PlayMode::Single) {
    player.setMode(PlayMode::Repeat);
    mode->setPicture(pictures->picture());
    return;
  }
  form.clearAccordDisplay();
  if (player.mode() == PlayMode::Repeat) {
    // Wait mode's controls are in the side panel.
    player.setMode(PlayMode::Wait);
    mode->setPicture(app::picture(app::Art::ModeWait));
    if (!form.state().sidePanelOpen) app::OpenPanel(form);
    return;
  }
  if (player.mode() == PlayMode::Wait) {
    form.practiceFlow().stop();
    player.setMode(PlayMode::Single);
    mode->setPicture(pictures->downPicture());
  }
}

void ChangeTempo(app::Form1& form, int steps) {
  form.practiceFlow().changeTempo(steps);
}

void ZahlenSchirm_Click(app::Form1& form) {
  app::ListBox* numbers = form.ui().ZahlenSchirm;
  app::ListBox* notes = form.ui().NotenSchirm;
  if (notes->listIndex() != numbers->listIndex()) notes->setListIndex(numbers->listIndex());
}

void NotenSchirm_Click(app::Form1& form) {
  app::ListBox* numbers = form.ui().ZahlenSchirm;
  app::ListBox* notes = form.ui().NotenSchirm;
  if (numbers->listIndex() != notes->listIndex()) numbers->setListIndex(notes->listIndex());
}

}  // namespace zondrel::app::playback
