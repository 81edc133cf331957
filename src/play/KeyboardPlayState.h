#pragma once

#include <array>

#include "play/ChordLogic.h"

namespace zondrel::play {

// What keyboard play keeps from one poll to the next. Live recording reads the chord taken up
// last and may set lastChordCode so that the next poll takes the held chord up again.
struct KeyboardPlayState {
  int chordCode = 0;
  int lastChordCode = 0;
  std::array<int, kHeldSlots + 1> heldButtons{};  // slots 1..20 in poll order, -1 none
  bool chordPush = false;  // whether the chord taken up last sounded on the push side
  int idlePolls = 0;       // polls since a key was last held

  // Runs one poll with the keys seen now and keeps what it decides.
  PollResult poll(std::vector<int> held, bool push, bool escape);
};

}  // namespace zondrel::play
