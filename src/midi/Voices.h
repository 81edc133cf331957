#pragma once

#include <array>
#include <optional>

#include "midi/MidiOut.h"
#include "midi/VoiceWords.h"

namespace zondrel::midi {

// The note each chord voice holds and the messages that change it. A channel argument is the
// offset from nibble 1 (voice k uses offset k); instruments are numbered 1..128.
class Voices {
 public:
  explicit Voices(MidiOut& out) : out_(out) {}

  // The note voice 1..4 holds; 0 before it ever sounded.
  int note(int voice) const;
  void setNote(int voice, int note);

  void noteOn(int channel, int note, int velocity);
  void noteOff(int channel, int note);
  void programChange(int channel, int instrument);

  // A note-off for the clearing note, the program change, then the note-on. Stops nothing.
  void playnote(int channel, int note, int instrument);

  // A note-off for the note voice 1..4 holds, on the voice's own channel.
  void release(int voice);
  // Releases voices 1..4 in order.
  void stopAll();
  // Ends the held note of the voice and sounds note on the voice's channel in its place.
  void strike(int voice, int note, int instrument);

  // Keyboard play changing its chord, everything on offset 0: for each voice a program change
  // and a note-off for its held note; then each new note (nullopt: silent voice) with playnote;
  // with restrike, the last note sounded struck again.
  void changeKeyboardChord(const std::array<std::optional<int>, kVoiceCount>& notes, int instrument,
                           bool restrike);

 private:
  static std::size_t slot(int voice);
  MidiOut& out_;
  std::array<int, kVoiceCount + 1> notes_{};  // slots 1..4
};

}  // namespace zondrel::midi
