#include "play/ui/KeyboardPlay.h"

#include <QApplication>
#include <algorithm>
#include <cstdint>

#include "accordion/Grid.h"
#include "accordion/ui/NoteTableUi.h"
#include "app/Form1.h"
#include "app/Hints.h"
#include "play/KeyCaps.h"
#include "play/KeyMap.h"
#include "play/KeyboardPlayState.h"
#include "play/MidiNoteInput.h"
#include "play/PlayedChord.h"
#include "play/PollTable.h"
#include "records/ui/RecordListUi.h"
#include "text/TextFile.h"

namespace zondrel::play::ui {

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

bool keyboardPlayOn(const app::Form1& form) {
  return form.mode() == core::ProgramMode::KeyboardPlay ||
         form.mode() == core::ProgramMode::LiveRecording;
}

bool practising(const app::Form1& form) {
  return form.mode() == core::ProgramMode::Practice;
}

bool anyPolledKeyDown(app::Form1& form) {
  const KeyState& keys = form.keyState();
  if (form.midiNotes().anyHeld()) return true;
  for (int key : kPollKeys) {
    if (keys.isDown(key)) return true;
  }
  return keys.isDown(vk::kF1) || keys.isDown(vk::kSpace) || keys.isDown(vk::kEscape);
}

int pollInterval(const app::Form1& form) {
  return std::max(1, form.state().pollInterval);
}

// Polls on every interval while a key is held or a recording reads the chords; otherwise once,
// when the idle reset is due, as key events poll the moment they come.
void schedulePoll(app::Form1& form) {
  QTimer* online = form.ui().Online;
  const int interval = pollInterval(form);
  if (form.mode() == core::ProgramMode::LiveRecording || anyPolledKeyDown(form)) {
    if (!online->isActive() || online->isSingleShot() || online->interval() != interval) {
      online->setSingleShot(false);
      online->start(interval);
    }
    return;
  }
  KeyboardPlayState& play = form.keyboardPlay();
  const std::int64_t now = play.clock();
  const std::int64_t due = now + play.schedule.msUntilIdleReset(now, interval);
  if (online->isActive() && online->isSingleShot() && due == play.idleResetDueAt) return;
  play.idleResetDueAt = due;
  online->setSingleShot(true);
  online->start(static_cast<int>(due - now));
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
  // Notes clicked with the mouse would otherwise sound on under the keyboard's chords until the
  // keyboard has been idle for a second.
  form.midi().ResetMidi();
  form.setMode(core::ProgramMode::KeyboardPlay);
  form.ui().Label28->setCaption(QStringLiteral("< Press ESC to stop >"));
  form.ui().VRMode->setPicture(form.ui().StopReplay->picture());
  form.keyboardPlay().restartIdle(-10);
  // From no chord: the first chord always sounds, also button 0 alone, whose code is 0.
  form.keyboardPlay().lastChordCode = kNoChordCode;
  form.keyboardPlay().sounding.clear();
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
  if (form.mode() == core::ProgramMode::LiveRecording) {
    form.ui().OnlineRecord->click();
  }
  form.midi().ResetMidi();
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
  accordion::ui::LoadNoteTable(form);
  if (picked) records::ui::ShowPickedRecord(form);
  form.keyboardPlay().idlePolls = 0;
}

// The held poll keys in poll order, with the buttons held from the MIDI input among them.
// Every key is asked each poll, in this order, so that none keeps a press for a later poll.
std::vector<int> heldPollKeys(KeyState& keys, const MidiNoteInput& midiNotes) {
  const std::vector<int> fromMidi = midiNotes.heldPositions();
  std::vector<int> held;
  for (std::size_t b = 0; b < kPollKeys.size(); ++b) {
    const bool key = keys.GetAsyncKeyState(kPollKeys[b]) != 0;
    if (key || std::binary_search(fromMidi.begin(), fromMidi.end(), static_cast<int>(b))) {
      held.push_back(static_cast<int>(b));
    }
  }
  return held;
}

// Wait mode hears every chord the keys hold now, told by its buttons rather than its code, and
// the bellows direction changing under held keys sounds the other side's notes.
void tellPractice(app::Form1& form, const PollResult& r) {
  std::vector<int> held(
      r.held.begin(),
      r.held.begin() +
          std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(r.held.size()), kSoundingVoices));
  form.chordPlayed(PlayedChord::ofPull(std::move(held), r.push));
}

void soundChord(app::Form1& form, const PollResult& r) {
  const core::AppState& s = form.state();
  std::array<std::optional<int>, midi::kVoiceCount> chord{};
  for (std::size_t v = 0; v < r.sounding.size(); ++v) {
    chord[v] = s.buttonNotes[static_cast<std::size_t>(r.sounding[v])].trimmed().toInt();
  }
  form.ui().Ausgabe->setCaption(QString());
  form.voices().changeKeyboardChord(chord, s.activeInstrument, form.ui().SoundOnOff->value());
  if (!r.sounding.empty()) app::FirstNoteSounded(form);
  form.hideMarkers();
  for (std::size_t v = 0; v < r.sounding.size(); ++v) {
    form.showMarker(static_cast<int>(v) + 1, r.held[v], form.Keys(r.sounding[v])->caption(),
                    r.push ? kPushMarkerShift : 0);
  }
}

}  // namespace

void VRMode_Click(app::Form1& form) {
  if (keyboardPlayOn(form)) return;
  ToggleKeyboardMode(form);
  // Forget a press of the first key that happened before keyboard play began.
  for (int i = 0; i < 100; ++i) form.keyState().GetAsyncKeyState(kPollKeys[0]);
  // The comment stays with a record that stays picked.
  if (!form.player().hasRecord()) form.ui().ShowComment->setCaption(QString());
}

void ToggleKeyboardMode(app::Form1& form) {
  form.hideMarkers();
  if (keyboardPlayOn(form)) {
    leaveKeyboardPlay(form);
  } else {
    enterKeyboardPlay(form);
  }
}

void Online_Timer(app::Form1& form) {
  KeyState& keys = form.keyState();
  const MidiNoteInput& midiNotes = form.midiNotes();
  std::vector<int> held = heldPollKeys(keys, midiNotes);
  const bool f1 = keys.GetAsyncKeyState(vk::kF1) != 0;
  const bool space = keys.GetAsyncKeyState(vk::kSpace) != 0;
  // The bellows push with F1 or Space, or while notes chosen on the push side are held.
  const bool push = f1 || space || (midiNotes.anyHeld() && midiNotes.heldPush());
  const bool escape = keys.GetAsyncKeyState(vk::kEscape) != 0;
  KeyboardPlayState& play = form.keyboardPlay();
  if (practising(form) && !held.empty() && push != play.chordPush) {
    play.lastChordCode = kNoChordCode - 1;
  }
  const PollResult r =
      form.keyboardPlay().pollNow(pollInterval(form), std::move(held), push, escape);

  const QString direction =
      push ? QStringLiteral(">> F1/Space <<") : QStringLiteral("<< F1/Space >>");
  form.ui().Label29->setCaption(direction);
  if (r.leave) {
    if (practising(form)) {
      form.ui().StopReplay->click();
    } else {
      ToggleKeyboardMode(form);
    }
    return;
  }
  if (r.idleReset) form.midi().ResetMidi();
  if (r.chordChanged) {
    soundChord(form, r);
    // A recording keeps every chord that sounds, however short, for its next tick.
    if (form.mode() == core::ProgramMode::LiveRecording) {
      form.take().chordSounded(PlayedChord::of(r.sounding), play.clock());
    }
  }
  if (practising(form)) tellPractice(form, r);
  schedulePoll(form);
}

void KeysChanged(app::Form1& form) {
  if (keyboardPlayOn(form) || practising(form)) Online_Timer(form);
}

void StartPracticeKeys(app::Form1& form) {
  dropFocus(form);
  form.keyboardPlay().restartIdle(-10);
  form.keyboardPlay().lastChordCode = kNoChordCode;
  form.ui().Online->setTimerType(Qt::PreciseTimer);
  schedulePoll(form);
}

void StopPracticeKeys(app::Form1& form) {
  form.ui().Online->stop();
  form.ui().Label29->setCaption(QStringLiteral(" "));
  form.keyboardPlay().idlePolls = 0;
}

void KeyboardLayoutChanged(app::Form1& form) {
  if (keyboardPlayOn(form)) showKeyLetters(form);
}

void RecordingChanged(app::Form1& form) {
  if (keyboardPlayOn(form)) schedulePoll(form);
}

}  // namespace zondrel::play::ui
