#pragma once

namespace zondrel::midi {

// The voice channels: voice k (1..4) sounds on channel nibble k + 1; offset 0 is nibble 1,
// where free play and keyboard play sound.
inline constexpr int kVoiceCount = 4;
inline constexpr int kChannelNibbleBase = 1;

inline constexpr int kStrikeVelocity = 99;
inline constexpr int kReleaseVelocity = 1;
// Every note is preceded by a note-off for this note on its channel.
inline constexpr int kClearingNote = 1;

// Instruments are numbered 1..128; the program sent is the number less one.
inline constexpr int kLowestInstrument = 1;
inline constexpr int kHighestInstrument = 128;

constexpr bool isInstrument(int number) {
  return number >= kLowestInstrument && number <= kHighestInstrument;
}

}  // namespace zondrel::midi
