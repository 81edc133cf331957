#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "VoiceRig.h"
#include "core/BassSide.h"
#include "core/WorkFolder.h"

using namespace zondrel;
using Words = std::vector<std::uint32_t>;

namespace {

struct BassRig {
  BassRig() : work(dir.path()), bass(work, *rig.out) {
    QDir(dir.path()).mkpath(QStringLiteral("Notes"));
  }
  void writeNotes(const QString& name, const QByteArray& text) {
    QFile f(dir.path() + QStringLiteral("/Notes/") + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QTemporaryDir dir;
  test::VoiceRig rig;
  core::WorkFolder work;
  core::BassSide bass;
};

}  // namespace

// A bass and a chord held together both sound; letting the bass go ends it and leaves the
// chord; a second bass button takes the bass voice and gives it back when let go.
TEST(BassSide, HeldButtonsSoundTheirFunctionsInTheirDirection) {
  BassRig r;
  r.bass.press(2, true, 22);   // G, push
  r.bass.press(1, true, 22);   // G major
  r.bass.press(4, false, 22);  // G, pull: the same notes, nothing new
  r.bass.press(6, false, 22);  // C, pull
  r.bass.release(6, 22);       // back to the G still held
  r.bass.release(2, 22);
  r.bass.release(4, 22);
  EXPECT_EQ(r.rig.device->words(),
            (Words{0x000015C6, 0x00632B96, 0x00633796,                          // G2 G3
                   0x000015C7, 0x00633797, 0x00633B97, 0x00633E97,              // G B D
                   0x00012B86, 0x00013786, 0x000015C6, 0x00632496, 0x00633096,  // C
                   0x00012486, 0x00013086, 0x000015C6, 0x00632B96, 0x00633796,  // G again
                   0x00012B86, 0x00013786}));
  EXPECT_EQ(r.bass.held(), (std::vector<int>{accordion::bassIndex(1, true)}));
  r.bass.silence();
  EXPECT_TRUE(r.bass.voices().held(midi::BassVoice::Chord).empty());
}

TEST(BassSide, TheLayoutFollowsTheTuningAndABadFileChangesNothing) {
  BassRig r;
  EXPECT_EQ(r.bass.useLayout(QStringLiteral("C-F-Bb"), QStringLiteral("Alpine")), QString());
  EXPECT_EQ(r.bass.layoutFile(), QStringLiteral("Bass_C-F-Bb_Alpine.txt"));
  EXPECT_EQ(r.bass.layout().buttons.at(1).push.midiNotes(), (std::vector<int>{36, 48}));

  r.writeNotes(QStringLiteral("Bass_G-C-F_Mine.txt"),
               "LAYOUT: Mine\r\nTUNING: G-C-F\r\nouter A G D\r\nouter B Q C\r\n");
  const QString problem = r.bass.useLayout(QStringLiteral("G-C-F"), QStringLiteral("Mine"));
  EXPECT_TRUE(problem.contains(QStringLiteral("Bass_G-C-F_Mine.txt"))) << problem.toStdString();
  EXPECT_TRUE(problem.contains(QStringLiteral("line 4"))) << problem.toStdString();
  EXPECT_EQ(r.bass.layoutFile(), QStringLiteral("Bass_C-F-Bb_Alpine.txt"));

  r.writeNotes(QStringLiteral("Bass_G-C-F_Mine.txt"),
               "LAYOUT: Mine\r\nTUNING: G-C-F\r\nouter A G D\r\nouter B E C\r\n");
  EXPECT_EQ(r.bass.useLayout(QStringLiteral("G-C-F"), QStringLiteral("Mine")), QString());
  EXPECT_EQ(r.bass.layout().count(), 2);
  EXPECT_FALSE(r.bass.useLayout(QStringLiteral("G-C-F"), QStringLiteral("Nowhere")).isEmpty());
  EXPECT_FALSE(r.bass.useLayoutFile(QStringLiteral("../x.txt")).isEmpty());
  EXPECT_EQ(r.bass.layout().name, QStringLiteral("Mine"));

  const struct {
    const char* tuning;
    std::optional<int> semitones;
  } tunings[] = {{"G-C-F", 0},    {"A-D-G", 2},    {"C-F-Bb", 5},
                 {"F-Bb-Eb", -2}, {"Bb-Eb-Ab", 3}, {"Custom", std::nullopt}};
  for (const auto& t : tunings) {
    EXPECT_EQ(core::BassSide::semitonesFromGcf(QString::fromLatin1(t.tuning)), t.semitones)
        << t.tuning;
  }
}
