#pragma once

#include <vector>

namespace zondrel::play {

inline constexpr int kHeldSlots = 20;
inline constexpr int kMaxChordCode = 100;
inline constexpr int kIdleReset = 100;
inline constexpr int kIdleWrap = 2000;
inline constexpr int kNoChordCode = -1;
inline constexpr int kSoundingVoices = 4;

// What one poll of the keys sees.
struct PollInput {
  std::vector<int> held;  // indices of the held poll keys (pull buttons 0..33), in poll order
  bool push = false;      // F1 or Space held: the bellows push
  bool escape = false;
  int idlePolls = 0;
  int lastChordCode = 0;
};

// What the poll decides.
struct PollResult {
  std::vector<int> held;  // the first 20 held, the rest not counted
  int chordCode = kNoChordCode;
  bool push = false;
  bool leave = false;      // ESC ends keyboard play; nothing else of the poll happens
  bool idleReset = false;  // the output is reset once after a hundred idle polls
  // A new chord: the previous one is released and the buttons below sound.
  bool chordChanged = false;
  std::vector<int> sounding;  // the first four held, with the push offset
  int idlePolls = 0;
  int lastChordCode = 0;
};

// One poll of keyboard play. The chord code is -1 plus the sum of (index + 1) of the held keys;
// codes above 100 are ignored, and the same code twice changes nothing.
PollResult pollChord(const PollInput& in);

}  // namespace zondrel::play
