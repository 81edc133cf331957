#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "core/AppState.h"
#include "core/BassSide.h"
#include "core/EditorFlow.h"
#include "core/KeyboardFlow.h"
#include "core/NoticeTopic.h"
#include "core/PlaybackFlow.h"
#include "core/ProgramMode.h"
#include "core/RecordingFlow.h"
#include "core/WorkFolder.h"
#include "midi/MidiOut.h"
#include "midi/Voices.h"
#include "play/KeyState.h"
#include "play/KeyboardPlayState.h"
#include "play/MidiNoteInput.h"
#include "play/PlayedChord.h"
#include "records/Player.h"
#include "records/Practice.h"
#include "records/StepModel.h"
#include "records/TakeRecorder.h"

namespace zondrel::midi {
class MidiSystem;
}

namespace zondrel::core {

// The program without its window: the shared state, the program mode, the sound output and the
// state of every rule. A rule asks here for another rule's state; what changes reaches the
// window through the signals.
class Core : public QObject {
  Q_OBJECT
 public:
  Core(WorkFolder work, midi::MidiSystem& midiSystem, QObject* parent = nullptr);

  AppState& state() { return state_; }
  const AppState& state() const { return state_; }
  const WorkFolder& work() const { return work_; }

  // What the program is doing. Every setMode is signalled, also when the mode stays, since
  // entering a mode again puts its view back.
  ProgramMode mode() const { return mode_; }
  void setMode(ProgramMode mode);
  // Back to a mode whose view the caller has put back itself: no signal.
  void resumeMode(ProgramMode mode) { mode_ = mode; }

  midi::MidiOut& midi() { return midi_; }
  // The note each chord voice holds, and the messages that sound and end them.
  midi::Voices& voices() { return voices_; }

  play::KeyState& keyState() { return keyState_; }
  // The chord keyboard play took up last, the held keys and the idle count.
  play::KeyboardPlayState& keyboardPlay() { return keyboardPlay_; }
  // The buttons held down by notes from the MIDI input.
  play::MidiNoteInput& midiNotes() { return midiNotes_; }

  // The step list and the playback of a record or of the chord test.
  records::StepModel& steps() { return steps_; }
  // What a live recording has heard since its last tick.
  records::TakeRecorder& take() { return take_; }
  records::Player& player() { return player_; }
  // Wait mode, the section loop, the tempo ramp and the metronome.
  records::Practice& practice() { return practice_; }
  // The keys and the MIDI input as an instrument, and the live recording of what they play.
  KeyboardFlow& keyboardFlow() { return keyboardFlow_; }
  RecordingFlow& recordingFlow() { return recordingFlow_; }
  // The step editor's chord under construction and its stores into the step list.
  EditorFlow& editorFlow() { return editorFlow_; }
  // The left hand: the bass layout in use and the bass voices.
  BassSide& bass() { return bass_; }
  // Playback of a record and the chord test: a tick to the voices and the markers.
  PlaybackFlow& playbackFlow() { return playbackFlow_; }
  // The window's two switches the flows follow: sound on (a repeated chord strikes its last note
  // again; playback resets the output when it stops) and the instrument held fixed.
  void setSoundOn(bool on) { soundOn_ = on; }
  bool soundOn() const { return soundOn_; }
  void setFixedInstrument(bool fixed) { fixedInstrument_ = fixed; }
  bool fixedInstrument() const { return fixedInstrument_; }

  // The one way a chord the learner sounds reaches practice: keyboard play, mouse clicks and
  // any other input call it with the buttons sounding now (an empty chord when all are let go).
  void playChord(const play::PlayedChord& chord) { emit chordPlayed(chord); }
  // A message about a file or the sound output, for the user.
  void notify(const QString& message, NoticeTopic topic = NoticeTopic::General) {
    emit notice(message, topic);
  }

 signals:
  void modeChanged(zondrel::core::ProgramMode mode);
  void chordPlayed(const zondrel::play::PlayedChord& chord);
  void notice(const QString& message, zondrel::core::NoticeTopic topic);
  // The bass buttons a step of playback sounds, as chord indices after the treble's; empty when
  // the step has none.
  void bassMarked(const std::vector<int>& indices);

 private:
  AppState state_;
  ProgramMode mode_ = ProgramMode::FreePlay;
  WorkFolder work_;
  play::KeyState keyState_;
  play::KeyboardPlayState keyboardPlay_;
  play::MidiNoteInput midiNotes_;
  records::StepModel steps_;
  records::TakeRecorder take_;
  records::Player player_;
  records::Practice practice_;
  midi::MidiOut midi_;
  midi::Voices voices_{midi_};
  BassSide bass_{work_, midi_};
  bool soundOn_ = true;
  bool fixedInstrument_ = false;
  KeyboardFlow keyboardFlow_{keyState_,
                             keyboardPlay_,
                             midiNotes_,
                             midi_,
                             voices_,
                             take_,
                             {state_.buttonNotes, state_.activeInstrument, state_.pollInterval,
                              [this] { return soundOn_; }}};
  RecordingFlow recordingFlow_{take_, steps_, keyboardPlay_, state_.noteCaptions};
  EditorFlow editorFlow_{
      steps_, midi_, {state_.noteNames, state_.instrumentNames, state_.activeInstrument}};
  PlaybackFlow playbackFlow_{player_,
                             steps_,
                             midi_,
                             voices_,
                             {state_.buttonNotes, state_.instrumentNames, state_.selectedInstrument,
                              state_.activeInstrument}};
};

}  // namespace zondrel::core
