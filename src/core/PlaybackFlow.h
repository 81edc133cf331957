#pragma once

#include <QString>
#include <functional>
#include <span>
#include <vector>

#include "records/Player.h"

namespace zondrel::midi {
class MidiOut;
class Voices;
}  // namespace zondrel::midi

namespace zondrel::records {
class StepModel;
}

namespace zondrel::core {

class BassSide;

// A marker over a button of the chord that sounds: voice k of the step (1..4) and its button.
struct ChordMarker {
  int voice = 0;
  int button = 0;
  bool operator==(const ChordMarker&) const = default;
};

// What the flow reads from the rest of the program at the moment it needs it.
struct PlaybackSettings {
  std::span<const QString> buttonNotes;      // each button's MIDI note, as the note table gives it
  std::span<const QString> instrumentNames;  // slots 1..128; a "*" instrument dies away by itself
  const int& selectedInstrument;             // the one chosen
  int& activeInstrument;                     // the one the chords sound with, set by the steps
};

// Playback of a record and the editor's chord test, without a window: each tick takes the
// player's next step and performs it on the voices (the instrument changes passed on the way,
// then the chord or the pause), and tells the window through the listeners where the markers go,
// which row to follow and when a pass over the record has ended.
class PlaybackFlow {
 public:
  PlaybackFlow(records::Player& player, records::StepModel& steps, midi::MidiOut& out,
               midi::Voices& voices, PlaybackSettings settings);

  // A chord step replaces the markers: all are hidden, then these are shown, in voice order.
  void onMarkers(std::function<void(const std::vector<ChordMarker>&)> listener) {
    markers_ = std::move(listener);
  }
  // The left hand: each chord step's bass sounds on it, and its buttons (as chord indices after
  // the treble's) are told to this listener; without it, steps play their treble only.
  void useBass(BassSide& bass, std::function<void(const std::vector<int>&)> markers) {
    bass_ = &bass;
    bassMarkers_ = std::move(markers);
  }
  // Playback's list shows the row of this play position.
  void onFollowStep(std::function<void(int position)> listener) { follow_ = std::move(listener); }
  // Playback passed the end of its section or record.
  void onLoopEnded(std::function<void()> listener) { loopEnded_ = std::move(listener); }
  // Asked before each tick of playback: true when practice took the tick (the metronome's count-
  // in, a wait-mode step) and playback must not go on by itself.
  void onPracticeTick(std::function<bool()> listener) { practiceTick_ = std::move(listener); }
  // Playback stops: what the window and practice do between the sound going and the rewind.
  void onStopping(std::function<void()> listener) { stopping_ = std::move(listener); }

  // The sound switch, asked at each chord: off, the markers show and nothing sounds.
  void setSoundOn(std::function<bool()> on) { soundOn_ = std::move(on); }
  // Whether instrument steps keep the instrument chosen, asked at each tick.
  void setFixedInstrument(std::function<bool()> fixed) { fixedInstrument_ = std::move(fixed); }

  // Milliseconds to the next tick, at the tempo now.
  int tickInterval() const { return player_.tickInterval(); }

  // The play button: playback starts from the top with a clean output. False, with nothing
  // started, when no record is loaded.
  bool start();
  // The stop button: the output is reset, the player rewound.
  void stop();
  // One tick of the play timer.
  void timerTick();
  // The player's next tick, performed and followed in the list.
  void playTick();

  // The chord test on the step list being edited; refused when the list is too long for it.
  bool chordTestFits() const;
  void startChordTest();
  int chordTestFirstInterval() const { return player_.chordTestFirstInterval(); }
  // One tick of the chord test's timer: the list being edited follows the row played.
  void chordTestTick();
  // The stop button of the chord test: the last row played comes into view, none stays selected,
  // and everything sounding stops.
  void stopChordTest();

  // Does what a tick of the player asks, but for following its row: the instrument changes
  // passed on the way, then the chord or the pause.
  void perform(const records::Tick& tick);
  // One chord step: the markers go over its buttons and voice k sounds on its own channel
  // (k + 1), each after the note-off of that voice's previous note. An absent voice gets only
  // that note-off, unless the selected instrument dies away by itself.
  void soundChord(const records::Step& step);

 private:
  records::Tick nextTick();
  // The step's bass on the bass voices, and its buttons to the markers; none lets go.
  void soundBass(const records::Step& step);
  void changeInstrument(const records::InstrumentChange& change);

  records::Player& player_;
  records::StepModel& steps_;
  midi::MidiOut& out_;
  midi::Voices& voices_;
  PlaybackSettings settings_;
  std::function<void(const std::vector<ChordMarker>&)> markers_ = [](const auto&) {};
  std::function<void(int)> follow_ = [](int) {};
  std::function<void()> loopEnded_ = [] {};
  std::function<bool()> practiceTick_ = [] { return false; };
  std::function<void()> stopping_ = [] {};
  std::function<bool()> soundOn_ = [] { return true; };
  std::function<bool()> fixedInstrument_ = [] { return false; };
  BassSide* bass_ = nullptr;
  std::function<void(const std::vector<int>&)> bassMarkers_ = [](const auto&) {};
};

}  // namespace zondrel::core
