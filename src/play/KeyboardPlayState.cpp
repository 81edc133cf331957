/*
 * Wraps pollChord and keeps its results between polls. pollNow is the entry point, which first
 * turns the time since the last poll into an idle count through the schedule.
 */
#include "play/KeyboardPlayState.h"

#include <cstddef>

namespace zondrel::play {

PollResult KeyboardPlayState::poll(std::vector<int> held, bool push, bool escape) {
  PollResult r = pollChord({std::move(held), push, escape, idlePolls, lastChordCode});
  heldButtons.fill(-1);
  // Slot 0 stays -1: held key i goes to slot i + 1, for at most 20 keys.
  for (std::size_t i = 0; i < r.held.size(); ++i) heldButtons[i + 1] = r.held[i];
  chordCode = r.chordCode;
  idlePolls = r.idlePolls;
  lastChordCode = r.lastChordCode;
  // chordPush and sounding change only when a new chord is taken up.
  if (r.chordChanged) {
    chordPush = r.push;
    sounding = r.sounding;
  }
  return r;
}

void KeyboardPlayState::restartIdle(int idle) {
  idlePolls = idle;
  keysHeldAtLastPoll = false;
  schedule.restart(idle, clock());
}

PollResult KeyboardPlayState::pollNow(int intervalMs, std::vector<int> held, bool push,
                                      bool escape) {
  const std::int64_t now = clock();
  // Keys held at the last poll were held until now: the idle count goes on from there.
  if (keysHeldAtLastPoll) schedule.restart(idlePolls, now);
  idlePolls = schedule.takeTick(now, intervalMs);
  PollResult r = poll(std::move(held), push, escape);
  keysHeldAtLastPoll = !r.held.empty();
  // While keys are held, the schedule restarts from the count the poll left.
  if (keysHeldAtLastPoll) schedule.restart(r.idlePolls, now);
  return r;
}

}  // namespace zondrel::play
