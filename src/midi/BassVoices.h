#pragma once

#include <array>
#include <vector>

#include "midi/MidiOut.h"

namespace zondrel::midi {

// The left hand's two voices, each on a channel of its own, clear of the treble's channels
// (nibbles 1 to 5) and of the percussion channel: the bass notes on nibble 6 (channel 7) and
// the chords on nibble 7 (channel 8). Each holds what it sounds until it is released or sounds
// something else.
inline constexpr int kBassNibble = 6;
inline constexpr int kChordNibble = 7;

enum class BassVoice { Bass, Chord };

class BassVoices {
 public:
  explicit BassVoices(MidiOut& out) : out_(out) {}

  // Ends what the voice holds, sets the instrument (1..128), and sounds the notes.
  void sound(BassVoice voice, const std::vector<int>& notes, int instrument);
  // A note-off for each note the voice holds.
  void release(BassVoice voice);
  void releaseAll();
  // What the voice sounds now: nothing once the output was closed since it sounded.
  std::vector<int> held(BassVoice voice) const;

 private:
  static std::size_t index(BassVoice voice) { return voice == BassVoice::Bass ? 0 : 1; }
  static int nibble(BassVoice voice) {
    return voice == BassVoice::Bass ? kBassNibble : kChordNibble;
  }
  MidiOut& out_;
  std::array<std::vector<int>, 2> held_;
  std::array<int, 2> soundedAtClose_{};  // the output's close count when each voice sounded
};

}  // namespace zondrel::midi
