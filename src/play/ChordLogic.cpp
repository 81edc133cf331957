/*
 * Decides one keyboard poll from the held keys, the push state, escape, and the counts carried
 * over from the previous poll.
 */
#include "play/ChordLogic.h"

#include <cstddef>

#include "accordion/Grid.h"

namespace zondrel::play {

PollResult pollChord(const PollInput& in) {
  PollResult r;
  r.push = in.push;
  r.idlePolls = in.idlePolls;
  r.lastChordCode = in.lastChordCode;
  for (int key : in.held) {
    if (static_cast<int>(r.held.size()) == kHeldSlots) break;
    r.held.push_back(key);
    // The code starts at -1: held keys 0 and 2 give -1 + 1 + 3 = 3.
    r.chordCode += key + 1;
  }
  if (!r.held.empty()) r.idlePolls = 0;
  // Escape only leaves when no key is held now and more than one idle poll has passed.
  if (r.idlePolls > 1 && in.escape) {
    r.leave = true;
    return r;
  }
  r.idlePolls += 1;
  // After 2000 polls the idle count wraps to 0.
  if (r.idlePolls > kIdleWrap) r.idlePolls = 0;
  r.idleReset = r.idlePolls == kIdleReset && r.held.empty();
  // A code above 100, or a code that did not change, returns with chordChanged false and nothing
  // sounding.
  if (r.chordCode > kMaxChordCode || r.chordCode == r.lastChordCode) return r;
  r.lastChordCode = r.chordCode;
  r.chordChanged = true;
  for (std::size_t i = 0; i < r.held.size() && i < kSoundingVoices; ++i) {
    r.sounding.push_back(r.held[i] + (r.push ? accordion::kGroupSize : 0));
  }
  return r;
}

}  // namespace zondrel::play
