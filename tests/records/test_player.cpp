/*
 * Tests the record player by building steps from button columns, setting a mode, position,
 * direction and fixed-instrument flag, then turning each tick returned by next() into a short
 * letter string and comparing the whole string. Other tests cover the end flag set by a Test-mode
 * pass, the chord test looping and handing the mode back, tempo limits, and how start, rewind and
 * unload behave.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "records/Player.h"

using namespace zondrel;
using records::Player;
using records::PlayMode;
using records::Step;
using records::Tick;

namespace {

// Steps from their button columns; a chord's note column names one note per voice.
std::vector<Step> steps(const QStringList& buttonColumns) {
  std::vector<Step> out;
  for (const QString& b : buttonColumns) {
    // A one-line step gets the same string in both columns; a chord such as "01/" gets the note
    // column "01x", built on a copy because replace changes the string it is called on.
    const bool oneLine = records::isOneLineStep(b);
    out.push_back(Step::fromColumns(
        {b, oneLine ? b : QString(b).replace(QStringLiteral("/"), QStringLiteral("x"))}));
  }
  return out;
}

// One letter per tick with its position: R rest, E end, C chord, P ringing pause, M mute,
// Z mute by reset, F fixed instrument; a chord also names its first button, "i" marks an
// instrument change on the way and "~" a tick the list follows.
std::string trace(Player& p, int ticks) {
  std::string out;
  for (int i = 0; i < ticks; ++i) {
    const Tick t = p.next();
    if (!out.empty()) out += ' ';
    for (const auto& change : t.instruments) {
      // Both branches become std::string, so "is" or "i5" can be joined; "!" is added after it
      // when the change also resets the output, as in "i1!".
      out += change.useSelected ? "is" : "i" + std::to_string(change.number);
      out += change.resetOutput ? "!" : "";
    }
    switch (t.kind) {
      case Tick::Kind::Rest:
        out += 'R';
        break;
      case Tick::Kind::End:
        out += 'E';
        break;
      case Tick::Kind::Chord:
        out += 'C';
        break;
      case Tick::Kind::PauseRing:
        out += 'P';
        break;
      case Tick::Kind::PauseMute:
        out += 'M';
        break;
      case Tick::Kind::MuteByReset:
        out += 'Z';
        break;
      case Tick::Kind::InstrumentFixed:
        out += 'F';
        break;
    }
    out += std::to_string(t.position);
    if (t.kind == Tick::Kind::Chord)
      out += "b" + (t.step.voices[0] ? std::to_string(*t.step.voices[0]) : std::string("-"));
    if (t.follow) out += '~';
  }
  return out;
}

}  // namespace

// The sequences the playback tick and the chord test tick go through today.
TEST(Player, PositionSequencesOfEachMode) {
  // The record positions are one-based (position 1 plays "01/", seen as b1), and position 0 is the
  // rest before the first step.
  const auto three = steps({"01/", "04/", "07/"});
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int stepCount;
    PlayMode mode;
    int position;
    int direction;
    bool fixed;
    int ticks;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Single from a fresh start loops forward", three, 4, PlayMode::Single, -1, 1, false, 8,
       "R0 C1b1~ C2b4~ C3b7~ R0 C1b1~ C2b4~ C3b7~"},
      {"Repeat after a stop swings", three, 4, PlayMode::Repeat, 0, 1, false, 10,
       "C1b1~ C2b4~ C3b7~ R4 C3b7~ C2b4~ C1b1~ R0 C1b1~ C2b4~"},
      {"Single without an end marker never plays the last step", three, 3, PlayMode::Single, 0, 1,
       false, 4, "C1b1~ C2b4~ R0 C1b1~"},
      {"the loader's pass ends once and is not shown", three, 4, PlayMode::Test, 0, 1, false, 5,
       "C1b1 C2b4 C3b7 E0 C1b1"},
      {"an instrument step shares the tick of the next chord",
       steps({"* 1 Acoustic Grand Piano*", "05/"}), 3, PlayMode::Single, 0, 1, false, 2,
       "i1!C2b5~ R0"},
      {"a fixed instrument takes its own tick", steps({"* 1 Acoustic Grand Piano*", "05/"}), 3,
       PlayMode::Single, 0, 1, true, 2, "F1~ C2b5~"},
      {"pauses", steps({"-BREAK PLAY-", "-BREAK MUTE-"}), 3, PlayMode::Repeat, 0, 1, false, 3,
       "P1~ M2~ R3"},
      {"a position outside the play positions holds nothing", three, 4, PlayMode::Repeat, -3, 1,
       false, 1, "R-2"},
  };
  for (const Case& c : cases) {
    // Each case gets a new Player, so no position, mode or section carries over from the case
    // before.
    Player p;
    p.loadRecord(c.steps, c.stepCount);
    p.setMode(c.mode);
    p.setPosition(c.position);
    p.setDirection(c.direction);
    p.setFixedInstrument(c.fixed);
    EXPECT_EQ(trace(p, c.ticks), c.expected) << c.what;
  }
}

TEST(Player, TheLoadersPassSetsTheEnd) {
  Player p;
  p.loadRecord(steps({"01/", "-BREAK PLAY-", "04/"}), 4);
  p.setMode(PlayMode::Test);
  // The limit of stepCount() plus 2 ends the loop even if the end is never reported, so the
  // asserts below fail instead of the test hanging.
  for (int i = 0; i < p.stepCount() + 2 && !p.endReached(); ++i) p.next();
  EXPECT_TRUE(p.endReached());
  EXPECT_EQ(p.position(), 0);
  p.next();
  EXPECT_EQ(p.position(), 1) << "the first step is marked";
}

TEST(Player, ChordTestLoopsFromThePickedRow) {
  struct Case {
    const char* what;
    std::vector<Step> rows;
    int testStart;
    bool fixed;
    int ticks;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"from the start: the rows, the closing empty chord, a rest", steps({"01/", "04/", "07/"}), 0,
       false, 6, "C0b1~ C1b4~ C2b7~ C3b- R-1 C0b1~"},
      {"row 1 picked: the first tick plays row 2", steps({"01/", "04/", "07/"}), 1, false, 1,
       "C2b7~"},
      {"instruments never take a tick, a mute resets the output",
       steps({"* 5 Piano", "-BREAK MUTE-", "-BREAK PLAY-", "01/"}), 0, false, 4,
       "i5Z1 P2 C3b1~ C4b-"},
      {"a fixed instrument keeps the selected one", steps({"01/", "* 5 Piano", "04/"}), 0, true, 2,
       "C0b1~ isC2b4~"},
      {"an instrument in the test", steps({"01/", "* 5 Piano", "04/"}), 0, false, 2,
       "C0b1~ i5C2b4~"},
  };
  for (const Case& c : cases) {
    Player p;
    // The fixed flag is set before loadChordTest, since the chord test reads it as it plays:
    // compare "isC2b4~" with "i5C2b4~" for the same rows.
    p.setFixedInstrument(c.fixed);
    p.loadChordTest(c.rows, c.testStart);
    EXPECT_EQ(p.mode(), PlayMode::ChordTest);
    EXPECT_EQ(trace(p, c.ticks), c.expected) << c.what;
  }
}

TEST(Player, TempoStaysWithinItsRangeAndSetsTheTick) {
  Player p;
  p.setTempoOffset(100);
  p.setTempo(4500);
  EXPECT_EQ(p.chordTestFirstInterval(), 650);
  // Ten steps up go past 5000, so the first assert shows the upper limit holds; sixty steps down
  // likewise test the lower limit of 0.
  for (int i = 0; i < 10; ++i) p.changeTempo(1);
  EXPECT_EQ(p.tempo(), 5000);
  EXPECT_EQ(p.tempoPercent(), 100);
  // Both expected intervals fit 5000 minus the tempo plus the offset: 5000 - 5000 + 100 = 100
  // here, and 5000 - 0 + 100 = 5100 at tempo 0.
  EXPECT_EQ(p.tickInterval(), 100);
  for (int i = 0; i < 60; ++i) p.changeTempo(-1);
  EXPECT_EQ(p.tempo(), 0);
  EXPECT_EQ(p.tempoPercent(), 0);
  EXPECT_EQ(p.tickInterval(), 5100);
}

TEST(Player, StartsResumeAfterTheFirstAndTheChordTestGivesTheModeBack) {
  Player p;
  EXPECT_FALSE(p.hasRecord());
  p.loadRecord(steps({"01/", "04/", "07/"}), 4);
  EXPECT_TRUE(p.hasRecord());
  p.setMode(PlayMode::Repeat);
  p.start();
  // The first start gives a rest tick at position 0 before step 1 plays.
  EXPECT_EQ(trace(p, 3), "R0 C1b1~ C2b4~");
  p.start();  // a second start resumes where the first left off
  EXPECT_EQ(trace(p, 1), "C3b7~");
  // After rewind the next tick plays step 1 straight away, with no rest first.
  p.rewind();
  EXPECT_EQ(trace(p, 1), "C1b1~");

  p.loadChordTest(steps({"05/"}), 0);
  EXPECT_TRUE(p.chordTestRunning());
  // Ending the chord test brings back the Repeat mode that was set before loadChordTest.
  p.endChordTest();
  EXPECT_EQ(p.mode(), PlayMode::Repeat);
  p.endChordTest();  // a second end changes nothing
  EXPECT_EQ(p.mode(), PlayMode::Repeat);
  p.unload();
  EXPECT_FALSE(p.hasRecord());
}
