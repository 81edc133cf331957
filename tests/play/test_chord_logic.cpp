/*
 * Checks pollChord, keyboard play's decision for one poll, against lists of held buttons: the
 * chord code formed, whether it differs from the last one, which buttons sound, how the idle count
 * moves, when ESC leaves and when the idle reset fires. Each PollInput holds the held buttons, the
 * push direction, the escape flag, the incoming idle count and the last chord code.
 * KeyboardPlayState then carries those results from one poll into the next.
 */
#include <gtest/gtest.h>

#include "play/ChordLogic.h"
#include "play/KeyboardPlayState.h"

using namespace zondrel;
using play::pollChord;
using play::PollInput;
using Ints = std::vector<int>;

TEST(ChordLogic, OnePollDecidesCodeSoundAndIdle) {
  struct Case {
    const char* what;
    PollInput in;
    int code;
    bool changed;
    Ints sounding;
    int idleAfter;
    int lastAfter;
  };
  Ints allKeys;
  for (int b = 0; b < 34; ++b) allKeys.push_back(b);
  const std::vector<Case> cases = {
      {"one key pulled", {{1}, false, false, 5, 0}, 1, true, {1}, 1, 1},
      {"one key pushed sounds the push button", {{1}, true, false, 5, 0}, 1, true, {35}, 1, 1},
      {"the same chord held changes nothing", {{1}, false, false, 3, 1}, 1, false, {}, 1, 1},
      {"direction alone changes nothing", {{1}, true, false, 3, 1}, 1, false, {}, 1, 1},
      {"keys let go: release only", {{}, false, false, 1, 1}, -1, true, {}, 2, -1},
      {"nothing held after nothing", {{}, false, false, 4, -1}, -1, false, {}, 5, -1},
      {"Y and A give the code of W alone", {{0, 1}, false, false, 1, 2}, 2, false, {}, 1, 2},
      {"codes above 100 are ignored", {{30, 31, 32, 33}, false, false, 1, 2}, 129, false, {}, 1, 2},
      {"the first four in poll order sound",
       {{0, 1, 2, 3, 4}, false, false, 0, 0},
       14,
       true,
       {0, 1, 2, 3},
       1,
       14},
      {"twenty slots: the rest not counted", {allKeys, false, false, 0, 0}, 209, false, {}, 1, 0},
      {"the idle count wraps after 2000", {{}, false, false, 2000, -1}, -1, false, {}, 0, -1},
  };
  // Every case checks that leave stays false without ESC and that no more than 20 buttons are kept
  // as held.
  for (const Case& c : cases) {
    const play::PollResult r = pollChord(c.in);
    EXPECT_EQ(r.chordCode, c.code) << c.what;
    EXPECT_EQ(r.chordChanged, c.changed) << c.what;
    EXPECT_EQ(r.sounding, c.sounding) << c.what;
    EXPECT_EQ(r.idlePolls, c.idleAfter) << c.what;
    EXPECT_EQ(r.lastChordCode, c.lastAfter) << c.what;
    EXPECT_FALSE(r.leave) << c.what;
    EXPECT_LE(r.held.size(), 20u) << c.what;
  }
  // With all 34 buttons held the list stops at button 19, the twentieth slot.
  EXPECT_EQ(pollChord({allKeys, false, false, 0, 0}).held.back(), 19);
}

// Keyboard play starts with the idle count at -10; ESC is honoured only once it is above 1 and
// no key is held, and the reset comes once, at the hundredth idle poll.
TEST(ChordLogic, EscapeAndIdleResetFollowTheIdleCount) {
  struct Poll {
    Ints held;
    bool escape;
    bool leave;
    bool reset;
  };
  // Feeds each poll's idle count and last chord code into the next one, as keyboard play does, and
  // returns the final idle count.
  auto run = [](int idle, const std::vector<Poll>& polls) {
    int last = 0;
    for (std::size_t i = 0; i < polls.size(); ++i) {
      const Poll& p = polls[i];
      const play::PollResult r = pollChord({p.held, false, p.escape, idle, last});
      EXPECT_EQ(r.leave, p.leave) << "poll " << i;
      EXPECT_EQ(r.idleReset, p.reset) << "poll " << i;
      if (r.leave) {
        EXPECT_EQ(r.idlePolls, idle) << "leaving counts nothing";
      }
      idle = r.idlePolls;
      last = r.lastChordCode;
    }
    return idle;
  };
  // From -10, the twelve polls raise the count to 2 without leaving, since each sees at most 1;
  // the held key sets it back to 1, the next poll still sees 1, and only the last one, seeing 2,
  // leaves.
  std::vector<Poll> escape(12, Poll{{}, true, false, false});
  escape.push_back({{1}, true, false, false});  // a held key: ignored
  escape.push_back({{}, true, false, false});   // right after one: ignored
  escape.push_back({{}, true, true, false});
  run(-10, escape);

  // The held key sets the count to 1, 98 empty polls raise it to 99, the reset fires on the poll
  // that takes it from 99 to 100, and one more poll gives 101.
  std::vector<Poll> idle{{{1}, false, false, false}};
  for (int i = 0; i < 98; ++i) idle.push_back({{}, false, false, false});
  idle.push_back({{}, false, false, true});
  idle.push_back({{}, false, false, false});
  EXPECT_EQ(run(0, idle), 101);

  // A key held at the hundredth poll: no reset.
  EXPECT_FALSE(pollChord({{1}, false, false, 99, 1}).idleReset);
}

// Keyboard play keeps the poll's decisions for the next poll, and live recording reads them.
TEST(KeyboardPlayState, CarriesThePollOverAndShowsTheChordTakenUp) {
  play::KeyboardPlayState state;
  state.idlePolls = -10;  // as entering keyboard play leaves it
  // The arguments are the held buttons, the push direction and ESC.
  EXPECT_TRUE(state.poll({1, 3}, true, false).chordChanged);
  EXPECT_EQ(state.chordCode, 5);
  EXPECT_EQ(state.lastChordCode, 5);
  EXPECT_TRUE(state.chordPush);
  // heldButtons is read from index 1, and unused slots hold -1.
  EXPECT_EQ(state.heldButtons[1], 1);
  EXPECT_EQ(state.heldButtons[2], 3);
  EXPECT_EQ(state.heldButtons[3], -1);
  EXPECT_EQ(state.idlePolls, 1);

  EXPECT_FALSE(state.poll({1, 3}, false, false).chordChanged);
  EXPECT_TRUE(state.chordPush) << "a direction change alone takes no chord up";

  // -10 never matches a chord code, so the same held chord counts as changed.
  state.lastChordCode = -10;  // what recording does to take the held chord up again
  EXPECT_TRUE(state.poll({1, 3}, false, false).chordChanged);
  EXPECT_FALSE(state.chordPush);

  state.poll({}, false, false);
  EXPECT_EQ(state.chordCode, -1);
  EXPECT_EQ(state.heldButtons[1], -1);
  EXPECT_EQ(state.idlePolls, 2) << "a held key keeps the count at one";
}
