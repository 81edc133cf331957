#include <gtest/gtest.h>

#include "accordion/Grid.h"
#include "records/Step.h"
#include "records/WaitMode.h"

using namespace zondrel;
using accordion::bassIndex;
using records::Hands;
using records::Verdict;

namespace {

// Push buttons 40 and 43 of the treble, with bass button 2 on push.
records::Step pushStepWithBass() {
  records::Step s =
      records::Step::fromColumns({QStringLiteral("40/43/"), QStringLiteral("C /E /")});
  s.bass = records::BassStep{true, {2}};
  return s;
}

play::PlayedChord chord(std::vector<int> buttons) {
  return play::PlayedChord::of(std::move(buttons));
}

}  // namespace

TEST(Hands, EachHandWaitsForItsOwnButtonsOnly) {
  const records::Step step = pushStepWithBass();
  EXPECT_EQ(records::WaitJudge::targetOf(step, nullptr, Hands::Right), (std::vector<int>{40, 43}));
  EXPECT_EQ(records::WaitJudge::targetOf(step, nullptr, Hands::Left),
            (std::vector<int>{bassIndex(2, true)}));
  EXPECT_EQ(records::WaitJudge::targetOf(step, nullptr, Hands::Both),
            (std::vector<int>{40, 43, bassIndex(2, true)}));
}

// The left hand alone: the bass button on the wrong side of the bellows is a bellows error,
// another bass button a wrong note, the right one moves on; the treble the program plays is
// not asked for.
TEST(Hands, TheLeftHandIsJudgedByItsBellowsAndItsButtons) {
  std::int64_t now = 0;
  records::WaitJudge judge([&now] { return now; });
  judge.begin();
  ASSERT_TRUE(
      judge.waitFor(records::WaitJudge::targetOf(pushStepWithBass(), nullptr, Hands::Left)));
  EXPECT_TRUE(judge.targetPush());

  EXPECT_EQ(judge.judge(chord({bassIndex(2, false)})).verdict, Verdict::WrongDirection);
  EXPECT_EQ(judge.judge(chord({})).verdict, Verdict::Released);
  const records::Judgement wrong = judge.judge(chord({bassIndex(3, true)}));
  EXPECT_EQ(wrong.verdict, Verdict::WrongButton);
  EXPECT_EQ(wrong.wrongButtons, (std::vector<int>{bassIndex(3, true)}));
  EXPECT_EQ(judge.judge(chord({bassIndex(2, true)})).verdict, Verdict::Right);
  EXPECT_EQ(judge.counts().steps, 1);
  EXPECT_EQ(judge.counts().bellowsErrors, 1);
  EXPECT_EQ(judge.counts().wrongNotes, 1);
  EXPECT_EQ(judge.counts().firstTry, 0);

  // Both hands: the treble alone is only part of the step.
  judge.waitFor(records::WaitJudge::targetOf(pushStepWithBass(), nullptr, Hands::Both));
  EXPECT_EQ(judge.judge(chord({})).verdict, Verdict::Released);
  EXPECT_EQ(judge.judge(chord({40, 43})).verdict, Verdict::Partial);
  EXPECT_EQ(judge.judge(chord({40, 43, bassIndex(2, true)})).verdict, Verdict::Right);
}

TEST(Hands, ABassAgainstTheTreblesBellowsIsNoPlayableStep) {
  const struct {
    const char* treble;
    const char* notes;
    bool bassPush;
    bool opposes;
  } cases[] = {{"40/43/", "C /E /", true, false},
               {"40/43/", "C /E /", false, true},
               {"06/", "D /", false, false},
               {"06/", "D /", true, true},
               {"", "", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.treble) + (c.bassPush ? " push bass" : " pull bass"));
    records::Step s =
        records::Step::fromColumns({QString::fromLatin1(c.treble), QString::fromLatin1(c.notes)});
    s.bass = records::BassStep{c.bassPush, {1}};
    EXPECT_EQ(records::bassOpposesTreble(s), c.opposes);
  }
}
