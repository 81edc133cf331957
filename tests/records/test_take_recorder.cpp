#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/TakeRecorder.h"

using namespace zondrel;
using records::TakeStep;

namespace {

// One moment of a take: a chord sounding from atMs (empty: every key up), or a tick.
struct Event {
  int atMs;
  std::vector<int> chord;
  bool tick = false;
};
Event at(int ms, std::vector<int> chord) {
  return {ms, std::move(chord)};
}
Event tickAt(int ms) {
  return {ms, {}, true};
}

std::string text(const TakeStep& s) {
  std::string out = s.kind == TakeStep::Kind::Pause          ? "pause"
                    : s.kind == TakeStep::Kind::CompleteLast ? "complete "
                                                             : "";
  for (int b : s.buttons) out += std::to_string(b) + "/";
  return out;
}

std::vector<std::string> record(const std::vector<Event>& events,
                                std::vector<int> heldAtBegin = {}) {
  records::TakeRecorder take;
  take.begin(play::PlayedChord::of(std::move(heldAtBegin)));
  std::vector<std::string> written;
  for (const Event& e : events) {
    if (!e.tick) {
      take.chordSounded(play::PlayedChord::of(e.chord), e.atMs);
      continue;
    }
    for (const TakeStep& s : take.tick()) written.push_back(text(s));
  }
  return written;
}

}  // namespace

TEST(TakeRecorder, EveryChordPlayedBetweenTicksIsWrittenInOrder) {
  const struct {
    const char* what;
    std::vector<Event> events;
    std::vector<std::string> written;
  } cases[] = {
      {"six keys of 350 ms each against ticks of 600 ms",
       {at(0, {0}), at(350, {1}), tickAt(600), at(700, {2}), at(1050, {3}), tickAt(1200),
        at(1400, {4}), at(1750, {5}), tickAt(1800), at(2100, {}), tickAt(2400)},
       {"0/", "1/", "2/", "3/", "4/", "5/"}},
      {"two chords tapped between the same ticks",
       {at(100, {1}), at(150, {}), at(300, {4, 7}), at(350, {}), tickAt(600), tickAt(1200)},
       {"1/", "4/7/"}},
      {"the same chord struck twice between ticks is struck twice",
       {at(100, {1}), at(200, {}), at(300, {1}), tickAt(600)},
       {"1/", "1/"}},
      {"a chord held over ticks, then nothing held",
       {at(100, {1, 4}), tickAt(600), tickAt(1200), tickAt(1800), at(1900, {}), tickAt(2400),
        tickAt(3000)},
       {"1/4/", "pause", "pause"}},
      {"keys going down within the spread build one chord",
       {at(100, {1}), at(130, {1, 4}), at(170, {1, 4, 7}), tickAt(600)},
       {"1/4/7/"}},
      {"a key joining after the spread plays a new chord",
       {at(100, {1}), at(300, {1, 4}), tickAt(600)},
       {"1/", "1/4/"}},
      {"letting some keys go plays nothing new; the tick finds what is left",
       {at(100, {1, 4}), at(300, {1}), tickAt(600), tickAt(1200), tickAt(1800)},
       {"1/4/", "1/", "pause"}},
      {"letting go just before a tick leaves the chord played",
       {at(100, {1, 4}), at(580, {1}), tickAt(600), at(610, {}), tickAt(1200)},
       {"1/4/"}},
      {"a key going down in a held chord's place plays a new chord",
       {at(100, {1, 4}), at(300, {1}), at(310, {1, 7}), tickAt(600)},
       {"1/4/", "1/7/"}},
      {"a chord whose last key comes just after its tick completes that step",
       {at(590, {1}), tickAt(600), at(620, {1, 4}), tickAt(1200), tickAt(1800)},
       {"1/", "complete 1/4/", "pause", "pause"}},
      {"the same keys on the other bellows side are another chord",
       {at(100, {1}), at(300, {35}), tickAt(600)},
       {"1/", "35/"}},
  };
  for (const auto& c : cases) EXPECT_EQ(record(c.events), c.written) << c.what;
}

TEST(TakeRecorder, KeysHeldWhenTheTakeBeginsAreItsFirstChord) {
  EXPECT_EQ(record({tickAt(600), tickAt(1200)}, {35, 38}),
            (std::vector<std::string>{"35/38/", "pause"}));
  EXPECT_TRUE(record({tickAt(600)}).empty()) << "nothing held, nothing written";
}

TEST(TakeRecorder, StoppingWritesTheChordsNoTickHasWritten) {
  records::TakeRecorder take;
  take.begin({});
  take.chordSounded(play::PlayedChord::of({1}), 100);
  ASSERT_EQ(take.tick().size(), 1u);
  take.chordSounded(play::PlayedChord::of({1, 4}), 150);  // completes the step written
  take.chordSounded(play::PlayedChord::of({}), 300);
  take.chordSounded(play::PlayedChord::of({7}), 400);
  std::vector<std::string> written;
  for (const TakeStep& s : take.finish()) written.push_back(text(s));
  EXPECT_EQ(written, (std::vector<std::string>{"complete 1/4/", "7/"}));
  EXPECT_TRUE(take.tick().empty()) << "a finished take holds nothing";
}
