#pragma once

#include <optional>

#include "midi/MidiOut.h"

namespace zondrel::midi {

// The General MIDI percussion channel (channel 10); the chord voices never use it.
inline constexpr int kPercussionChannel = 9;
inline constexpr int kWoodBlockHigh = 76;
inline constexpr int kWoodBlockLow = 77;

struct Click {
  int note = kWoodBlockLow;
  int velocity = 0;
  bool operator==(const Click&) const = default;
};

// A click on every tick, the first of every accentEvery ticks accented.
class Metronome {
 public:
  static constexpr int kDefaultAccent = 4;
  static constexpr int kDefaultVolume = 100;

  bool on = false;
  int accentEvery = kDefaultAccent;  // at least 1
  int volume = kDefaultVolume;       // velocity of the accent, 0..127

  // The click of tick n (counted from 0) when the metronome sounds; count-in clicks sound even
  // when it is off.
  Click clickAt(int tick) const;
  std::optional<Click> tickClick(int tick) const;
  // A note-on and its note-off on the percussion channel.
  static void send(MidiOut& out, const Click& click);
};

// One bar of clicks before a start: as many as the metronome's accent count.
class CountIn {
 public:
  void begin(int beats) { left_ = beats > 0 ? beats : 0, next_ = 0; }
  void cancel() { left_ = 0; }
  bool counting() const { return left_ > 0; }
  // The beat to click now (0 first), counting it off.
  int take() {
    left_ -= 1;
    return next_++;
  }

 private:
  int left_ = 0;
  int next_ = 0;
};

}  // namespace zondrel::midi
