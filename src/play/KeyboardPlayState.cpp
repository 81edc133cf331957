#include "play/KeyboardPlayState.h"

#include <cstddef>

namespace zondrel::play {

PollResult KeyboardPlayState::poll(std::vector<int> held, bool push, bool escape) {
  PollResult r = pollChord({std::move(held), push, escape, idlePolls, lastChordCode});
  heldButtons.fill(-1);
  for (std::size_t i = 0; i < r.held.size(); ++i) heldButtons[i + 1] = r.held[i];
  chordCode = r.chordCode;
  idlePolls = r.idlePolls;
  lastChordCode = r.lastChordCode;
  if (r.chordChanged) chordPush = r.push;
  return r;
}

}  // namespace zondrel::play
