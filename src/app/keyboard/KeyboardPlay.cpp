#include "app/keyboard/KeyboardPlay.h"

#include <QApplication>

#include "accordion/Grid.h"
#include "app/Form1.h"
#include "app/Hints.h"
#include "app/board/NoteTableUi.h"
#include "app/editing/LiveRecording.h"
#include "app/library/RecordListUi.h"
#include "app/playback/Playback.h"
#include "core/KeyboardFlow.h"
#include "play/KeyCaps.h"
#include "play/KeyMap.h"
#include "play/PlayedChord.h"
#include "text/TextFile.h"

namespace zondrel::app::keyboard {

// The rules this part of the window shows, by their own names.
using namespace zondrel::play;

namespace {

constexpr int kPushMarkerShift = 183;

void showKeyLetters(app::Form1& form) {
  const QString relative =
      form.state().dataFolder + QStringLiteral("vrkeyboard") + form.state().txtExt;
  QString error;
  const auto lines = text::readTextLines(form.work().path(relative), &error);
  const KeyMapResult map = lines ? parseKeyMap(*lines) : KeyMapResult{std::nullopt, error};
  if (!map.captions) {
    form.notify(form.text("ui.msg.keyMap").arg(relative, map.problem), core::NoticeTopic::KeyMap);
    return;
  }
  form.resolveNotice(core::NoticeTopic::KeyMap);
  const std::unique_ptr<KeyboardLayout> layout = form.keyboardLayout();
  const std::array<QString, 68> captions =
      layout ? layoutCaptions(*map.captions, *layout) : *map.captions;
  form.state().keysShowLetters = true;
  for (int i = 0; i < accordion::kButtonCount; ++i) {
    form.Keys(i)->setCaption(captions[static_cast<std::size_t>(i)]);
  }
}

bool keyboardPlayOn(core::ProgramMode mode) {
  return mode == core::ProgramMode::KeyboardPlay || mode == core::ProgramMode::LiveRecording;
}

bool practising(core::ProgramMode mode) {
  return mode == core::ProgramMode::Practice;
}

core::KeysUse keysUse(core::ProgramMode mode) {
  if (practising(mode)) return core::KeysUse::Practice;
  if (mode == core::ProgramMode::LiveRecording) return core::KeysUse::Record;
  return core::KeysUse::Play;
}

void schedulePoll(app::Form1& form) {
  QTimer* online = form.ui().Online;
  const core::NextPoll next =
      form.keyboardFlow().nextPoll(form.mode() == core::ProgramMode::LiveRecording);
  if (next.repeating) {
    if (!online->isActive() || online->isSingleShot() || online->interval() != next.ms) {
      online->setSingleShot(false);
      online->start(next.ms);
    }
    return;
  }
  if (online->isActive() && online->isSingleShot() && !next.moved) return;
  online->setSingleShot(true);
  online->start(next.ms);
}

// The keys are the instrument: no control keeps the focus a click gave it, so that no key
// the poll does not read reaches one either.
void dropFocus(app::Form1& form) {
  QWidget* focused = QApplication::focusWidget();
  if (focused && form.isAncestorOf(focused)) focused->clearFocus();
}

void enterKeyboardPlay(app::Form1& form) {
  core::AppState& s = form.state();
  dropFocus(form);
  form.keyboardFlow().startPlay();
  form.setMode(core::ProgramMode::KeyboardPlay);
  form.ui().Label28->setCaption(QStringLiteral("< Press ESC to stop >"));
  form.ui().VRMode->setPicture(form.ui().StopReplay->picture());
  // A coarse timer may fire early, a tick before the idle reset is due.
  form.ui().Online->setTimerType(Qt::PreciseTimer);
  schedulePoll(form);
  for (int i = 0; i < accordion::kButtonCount; ++i) {
    s.noteCaptions[static_cast<std::size_t>(i)] = form.Keys(i)->caption();
  }
  showKeyLetters(form);
}

// A record picked before keyboard play stays picked, at its position and in its replay mode,
// and keeps its own note table; without one the buttons show the default table.
void leaveKeyboardPlay(app::Form1& form) {
  core::AppState& s = form.state();
  // A recording ends with keyboard play, through its own stop.
  if (form.mode() == core::ProgramMode::LiveRecording) editing::OnlineRecord_Click(form);
  form.keyboardFlow().stopPlay();
  form.ui().Ausgabe->setCaption(QString());
  form.ui().Label29->setCaption(QStringLiteral(" "));
  form.setMode(core::ProgramMode::FreePlay);
  form.ui().Label28->setCaption(QStringLiteral("Keyboard"));
  form.ui().Online->stop();
  app::CommandButton* vrMode = form.ui().VRMode;
  vrMode->setPicture(vrMode->disabledPicture());
  form.ui().Recorder->stop();
  const bool picked = form.player().hasRecord();
  if (!picked) s.noteTableFile = QStringLiteral("Notes_G-C-F") + s.txtExt;
  board::LoadNoteTable(form);
  if (picked) library::ShowPickedRecord(form);
}

}  // namespace

void WireKeyboardPlay(app::Form1& form) {
  core::KeyboardFlow& flow = form.keyboardFlow();
  flow.onBellows([&form](bool push) {
    form.ui().Label29->setCaption(push ? QStringLiteral(">> F1/Space <<")
                                       : QStringLiteral("<< F1/Space >>"));
  });
  flow.onChordSounded([&form](const core::SoundedChord& chord) {
    form.ui().Ausgabe->setCaption(QString());
    if (!chord.buttons.empty()) app::FirstNoteSounded(form);
    form.hideMarkers();
    for (std::size_t v = 0; v < chord.buttons.size(); ++v) {
      form.showMarker(static_cast<int>(v) + 1, chord.keys[v],
                      form.Keys(chord.buttons[v])->caption(), chord.push ? kPushMarkerShift : 0);
    }
  });
  flow.onChordPlayed([&form](const PlayedChord& chord) { form.chordPlayed(chord); });
}

void VRMode_Click(app::Form1& form) {
  if (keyboardPlayOn(form.mode())) return;
  ToggleKeyboardMode(form);
  form.keyboardFlow().forgetEarlierPresses();
  // The comment stays with a record that stays picked.
  if (!form.player().hasRecord()) form.ui().ShowComment->setCaption(QString());
}

void ToggleKeyboardMode(app::Form1& form) {
  form.hideMarkers();
  if (keyboardPlayOn(form.mode())) {
    leaveKeyboardPlay(form);
  } else {
    enterKeyboardPlay(form);
  }
}

void Online_Timer(app::Form1& form) {
  if (form.keyboardFlow().poll(keysUse(form.mode()))) {
    if (practising(form.mode())) {
      playback::StopReplay_Click(form);
    } else {
      ToggleKeyboardMode(form);
    }
    return;
  }
  schedulePoll(form);
}

void KeysChanged(app::Form1& form) {
  if (keyboardPlayOn(form.mode()) || practising(form.mode())) Online_Timer(form);
}

void StartPracticeKeys(app::Form1& form) {
  dropFocus(form);
  form.keyboardFlow().startPractice();
  form.ui().Online->setTimerType(Qt::PreciseTimer);
  schedulePoll(form);
}

void StopPracticeKeys(app::Form1& form) {
  form.ui().Online->stop();
  form.ui().Label29->setCaption(QStringLiteral(" "));
  form.keyboardFlow().stopPractice();
}

void KeyboardLayoutChanged(app::Form1& form) {
  if (keyboardPlayOn(form.mode())) showKeyLetters(form);
}

void RecordingChanged(app::Form1& form) {
  if (keyboardPlayOn(form.mode())) schedulePoll(form);
}

}  // namespace zondrel::app::keyboard
