#include <gtest/gtest.h>

#include "play/KeyboardPlayState.h"
#include "play/PollSchedule.h"

using namespace zondrel;
using Ints = std::vector<int>;

namespace {
constexpr int kInterval = 10;
}

// A poll stands for at least the next tick and for as many ticks as the interval fits into the
// time since the count restarted, but stops at the tick where the idle reset is due.
TEST(PollSchedule, TicksTakenByTimeStopAtTheIdleReset) {
  struct Case {
    const char* what;
    int base;
    std::vector<std::int64_t> pollsAt;  // ms after the restart
    std::vector<int> before;            // the count each poll starts from
    int idleAfter;
    std::int64_t msToReset;  // from the last poll
  };
  const std::vector<Case> cases = {
      {"polls at one instant take one tick each", -10, {0, 0, 0}, {-10, -9, -8}, -7, 1100},
      {"a poll between ticks takes the next one", 1, {3}, {1}, 2, 987},
      {"a poll after half a second", 1, {500}, {50}, 51, 490},
      {"entering: ESC at 50 ms still sees the first ticks", -10, {50}, {-6}, -5, 1050},
      {"a late poll stops at the reset", 1, {5000}, {99}, 100, 16000},
      {"the next poll goes on by time", 1, {5000, 5000}, {99, 500}, 501, 16000},
      {"the count wraps after 2000", 1, {990, 20000, 20010}, {99, 2000, 0}, 1, 990},
      {"the reset comes again after the wrap", 1, {990, 21000}, {99, 99}, 100, 20010},
      {"a late timer after the wrap stops at that reset", 1, {990, 40000}, {99, 99}, 100, 1010},
  };
  for (const Case& c : cases) {
    play::PollSchedule s;
    s.restart(c.base, 1000);
    std::vector<int> before;
    for (std::int64_t t : c.pollsAt) before.push_back(s.takeTick(1000 + t, kInterval));
    EXPECT_EQ(before, c.before) << c.what;
    EXPECT_EQ(s.idle(), c.idleAfter) << c.what;
    EXPECT_EQ(s.msUntilIdleReset(1000 + c.pollsAt.back(), kInterval), c.msToReset) << c.what;
  }
}

// Polls on key events and a single timer at the due moment give what a poll on every interval
// gives: the reset once, a second after the last key, and ESC only after the first ticks.
TEST(PollSchedule, KeyEventsAndTheDueTimerKeepThePollsOutcome) {
  struct Poll {
    std::int64_t at;
    Ints held;
    bool escape;
    bool leave;
    bool reset;
    int idleAfter;
  };
  struct Case {
    const char* what;
    std::vector<Poll> polls;
  };
  const std::vector<Case> cases = {
      {"a key, let go, the timer at the reset",
       {{400, {1}, false, false, false, 1},
        {437, {}, false, false, false, 2},
        {1427, {}, false, false, true, 100},
        {1437, {}, false, false, false, 101}}},
      {"a timer that fires late still resets once",
       {{400, {1}, false, false, false, 1},
        {420, {}, false, false, false, 2},
        {1800, {}, false, false, true, 100},
        {1801, {}, false, false, false, 140}}},
      {"a key held at the due moment: no reset",
       {{400, {1}, false, false, false, 1}, {1390, {2}, false, false, false, 1}}},
      {"no key yet: counted from entering", {{600, {}, false, false, false, 50}}},
      {"ESC during the first ticks is not honoured", {{50, {}, true, false, false, -5}}},
      {"ESC held on: honoured once the count is above 1",
       {{50, {}, true, false, false, -5},
        {120, {}, true, false, false, 2},
        {130, {}, true, true, false, 2}}},
      {"ESC right after a key is not honoured",
       {{400, {1}, false, false, false, 1},
        {402, {}, true, false, false, 2},
        {403, {}, true, true, false, 2}}},
  };
  for (const Case& c : cases) {
    play::KeyboardPlayState state;
    std::int64_t now = 0;
    state.clock = [&now] { return now; };
    state.restartIdle(-10);
    for (std::size_t i = 0; i < c.polls.size(); ++i) {
      const Poll& p = c.polls[i];
      now = p.at;
      const play::PollResult r = state.pollNow(kInterval, p.held, false, p.escape);
      EXPECT_EQ(r.leave, p.leave) << c.what << ", poll " << i;
      EXPECT_EQ(r.idleReset, p.reset) << c.what << ", poll " << i;
      EXPECT_EQ(state.idlePolls, p.idleAfter) << c.what << ", poll " << i;
    }
  }
}
