#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "play/ChordLogic.h"
#include "play/PollSchedule.h"

namespace zondrel::play {

// What keyboard play keeps from one poll to the next. Setting lastChordCode to a value no chord
// takes makes the next poll take the held chord up again.
struct KeyboardPlayState {
  int chordCode = 0;
  int lastChordCode = 0;
  std::array<int, kHeldSlots + 1> heldButtons{};  // slots 1..20 in poll order, -1 none
  bool chordPush = false;     // whether the chord taken up last sounded on the push side
  std::vector<int> sounding;  // the buttons of the chord taken up last, with the push offset
  int idlePolls = 0;          // polls since a key was last held
  PollSchedule schedule;
  bool keysHeldAtLastPoll = false;
  std::int64_t idleResetDueAt = 0;  // when the timer is set to poll for the idle reset
  std::function<std::int64_t()> clock = steadyMs;

  // Runs one poll with the keys seen now and keeps what it decides.
  PollResult poll(std::vector<int> held, bool push, bool escape);
  // Sets the idle count as of now.
  void restartIdle(int idle);
  // Runs the poll that a key event or the timer asks for now, with the idle polls that the time
  // since the last one stands for.
  PollResult pollNow(int intervalMs, std::vector<int> held, bool push, bool escape);
};

}  // namespace zondrel::play
