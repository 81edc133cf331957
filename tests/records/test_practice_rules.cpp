#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "records/Player.h"
#include "records/PracticeHistory.h"
#include "records/TempoRamp.h"
#include "records/WaitMode.h"
#include "text/TextFile.h"

using namespace zondrel;
using play::PlayedChord;
using records::Player;
using records::PlayMode;
using records::Step;
using records::Tick;
using records::Verdict;
using records::WaitJudge;

namespace {

Step chord(const QString& buttons) {
  return Step::fromColumns({buttons, QString(buttons).replace(u'/', u'x')});
}

std::vector<Step> lesson(const QStringList& columns) {
  std::vector<Step> out;
  for (const QString& c : columns) {
    out.push_back(records::isOneLineStep(c) ? Step::fromColumns({c, c}) : chord(c));
  }
  return out;
}

// The positions of the ticks, "L" after one that ends a loop, "E" for the end.
std::string positions(Player& p, int ticks) {
  std::string out;
  for (int i = 0; i < ticks; ++i) {
    const Tick t = p.next();
    if (!out.empty()) out += ' ';
    out += t.kind == Tick::Kind::End ? "E" : std::to_string(t.position);
    if (t.loopEnded) out += 'L';
  }
  return out;
}

}  // namespace

TEST(WaitJudge, JudgesEachPlayedChordAgainstTheStep) {
  // Each case plays its chords one after another against one step (buttons 5 and 8 on the pull
  // side unless it says otherwise) and expects the last verdict and the counts.
  struct Case {
    const char* what;
    std::vector<int> target;
    std::vector<std::vector<int>> played;
    Verdict last;
    int steps, firstTry, wrong, bellows;
    std::vector<int> flashed;
  };
  const std::vector<Case> cases = {
      {"right at once", {5, 8}, {{8, 5}}, Verdict::Right, 1, 1, 0, 0, {}},
      {"a partial chord waits", {5, 8}, {{5}}, Verdict::Partial, 0, 0, 0, 0, {}},
      {"built up button by button", {5, 8}, {{5}, {5, 8}}, Verdict::Right, 1, 1, 0, 0, {}},
      {"a wrong button flashes and spoils the first try",
       {5, 8},
       {{6}, {}, {5, 8}},
       Verdict::Right,
       1,
       0,
       1,
       0,
       {}},
      {"the wrong button alone is flashed",
       {5, 8},
       {{5, 6}},
       Verdict::WrongButton,
       0,
       0,
       1,
       0,
       {6}},
      {"an extra button is wrong", {5, 8}, {{5, 8, 11}}, Verdict::WrongButton, 0, 0, 1, 0, {11}},
      {"a wrong button held while adding counts once",
       {5, 8},
       {{6}, {6, 5}, {6, 5, 8}},
       Verdict::WrongButton,
       0,
       0,
       1,
       0,
       {6}},
      {"pressed again after letting go it counts again",
       {5, 8},
       {{6}, {}, {6}},
       Verdict::WrongButton,
       0,
       0,
       2,
       0,
       {6}},
      {"the step's buttons on the push side",
       {5, 8},
       {{39, 42}},
       Verdict::WrongDirection,
       0,
       0,
       0,
       1,
       {}},
      {"a bellows error, then the right direction",
       {39, 42},
       {{5, 8}, {39, 42}},
       Verdict::Right,
       1,
       0,
       0,
       1,
       {}},
      {"one button of the step on the wrong side",
       {5, 8},
       {{39}},
       Verdict::WrongDirection,
       0,
       0,
       0,
       1,
       {}},
      {"both sides at once is a wrong button",
       {5, 8},
       {{5, 42}},
       Verdict::WrongButton,
       0,
       0,
       1,
       0,
       {42}},
      {"letting go is no chord", {5, 8}, {{5}, {}}, Verdict::Released, 0, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    std::int64_t now = 0;
    WaitJudge judge([&now] { return now; });
    judge.begin();
    ASSERT_TRUE(judge.waitFor(c.target)) << c.what;
    records::Judgement j;
    for (const auto& buttons : c.played) j = judge.judge(PlayedChord::of(buttons));
    EXPECT_EQ(j.verdict, c.last) << c.what;
    EXPECT_EQ(j.wrongButtons, c.flashed) << c.what;
    const auto& n = judge.counts();
    EXPECT_EQ(std::tuple(n.steps, n.firstTry, n.wrongNotes, n.bellowsErrors),
              std::tuple(c.steps, c.firstTry, c.wrong, c.bellows))
        << c.what;
  }
}

// Only new presses are judged: buttons held on from the chord judged right, also when the
// bellows turn under them, are never wrong notes; let go and pressed again, they are new.
TEST(WaitJudge, ButtonsHeldOverFromARightChordAreNeverWrong) {
  std::int64_t now = 1000;
  WaitJudge judge([&now] { return now; });
  judge.begin();
  struct Play {
    std::vector<int> waitFor;  // empty: the step waited for stays
    std::vector<int> played;
    Verdict verdict;
    std::vector<int> flashed = {};
  };
  const std::vector<Play> plays = {
      {{5, 8}, {5, 8}, Verdict::Right},
      // Button 8 is let go before 5: {5} is wrong for the next step but is no new chord.
      {{11}, {5}, Verdict::Ignored},
      {{}, {}, Verdict::Released},
      {{}, {11}, Verdict::Right},
      // Holding on to the chord before while adding the next step's waits for the let-go.
      {{20}, {11, 20}, Verdict::Partial},
      {{}, {20}, Verdict::Right},
      // A push chord, then Space let go before the letters: the letters still held sound on
      // the pull side, and are no wrong notes for the next push step.
      {{39, 42}, {39, 42}, Verdict::Right},
      {{45}, {5, 8}, Verdict::Ignored},
      {{}, {5}, Verdict::Ignored},
      {{}, {}, Verdict::Released},
      {{}, {45}, Verdict::Right},
      // The same turn of the bellows onto the next step's buttons plays it.
      {{11}, {11}, Verdict::Right},
      // A held-over button let go and pressed again is judged.
      {{5, 8}, {5, 8}, Verdict::Right},
      {{20}, {5}, Verdict::Ignored},
      {{}, {5, 8}, Verdict::WrongButton, {8}},
  };
  for (std::size_t i = 0; i < plays.size(); ++i) {
    const Play& p = plays[i];
    if (!p.waitFor.empty()) {
      ASSERT_TRUE(judge.waitFor(p.waitFor)) << i;
    }
    const records::Judgement j = judge.judge(PlayedChord::of(p.played));
    EXPECT_EQ(j.verdict, p.verdict) << "play " << i;
    EXPECT_EQ(j.wrongButtons, p.flashed) << "play " << i;
  }
  judge.waitFor({});
  EXPECT_FALSE(judge.waiting());
  now = 4500;
  judge.finish();
  EXPECT_EQ(judge.counts().steps, 7);
  EXPECT_EQ(judge.counts().firstTry, 7);
  EXPECT_EQ(judge.counts().wrongNotes, 1);
  EXPECT_EQ(judge.counts().ms, 3500);
  EXPECT_FALSE(judge.takeCleanSinceLast());
  EXPECT_TRUE(judge.takeCleanSinceLast());
}

TEST(WaitJudge, TargetKeepsOnlyButtonsThatCanBePlayed) {
  // Button 90 is outside the accordion; button 40 has no note in this table.
  const Step s = chord(QStringLiteral("05/90/40/05/"));
  const auto playable = [](int b) { return b != 40; };
  EXPECT_EQ(WaitJudge::targetOf(s, playable), (std::vector<int>{5}));
  EXPECT_TRUE(WaitJudge::targetOf(Step::pauseRing(), playable).empty());
  EXPECT_TRUE(WaitJudge::targetOf(chord(QStringLiteral("90/")), playable).empty());
}

TEST(Player, WaitModeEndsAndASectionLoopsInEveryMode) {
  const auto five = lesson({"01/", "02/", "03/", "04/", "05/"});
  struct Case {
    const char* what;
    PlayMode mode;
    int first, last;  // 0: no section
    int ticks;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"wait mode goes once to the end", PlayMode::Wait, 0, 0, 8, "0 1 2 3 4 5 E 1"},
      {"single loops over its section", PlayMode::Single, 2, 4, 8, "2 3 4 1L 2 3 4 1L"},
      {"wait mode loops over its section", PlayMode::Wait, 2, 4, 5, "2 3 4 1L 2"},
      {"repeat swings within its section", PlayMode::Repeat, 2, 4, 9, "2 3 4 5 4 3 2 1L 2"},
      {"a one-row section", PlayMode::Single, 3, 3, 5, "3 2L 3 2L 3"},
      {"a one-row section swinging", PlayMode::Repeat, 3, 3, 5, "3 4 3 2L 3"},
      {"a section past the end is cut to the steps", PlayMode::Single, 4, 9, 5, "4 5 3L 4 5"},
      {"the whole record loops in single", PlayMode::Single, 0, 0, 8, "0 1 2 3 4 5 0L 1"},
  };
  for (const Case& c : cases) {
    Player p;
    p.loadRecord(five, 6);
    p.setMode(c.mode);
    if (c.first > 0) p.setSection(c.first, c.last);
    p.start();
    EXPECT_EQ(positions(p, c.ticks), c.expected) << c.what;
  }
  Player p;
  p.loadRecord(five, 6);
  p.setSection(7, 9);
  EXPECT_FALSE(p.section().has_value()) << "a section wholly past the end";
  p.setSection(4, 2);
  EXPECT_EQ(p.section(), (records::Section{2, 4})) << "the rows in either order";
  p.loadRecord(five, 6);
  EXPECT_FALSE(p.section().has_value()) << "a load drops the section";
}

TEST(Player, AnOnlyPausesLessonInWaitModeReachesItsEnd) {
  Player p;
  p.loadRecord(lesson({"-BREAK PLAY-", "-BREAK MUTE-"}), 3);
  p.setMode(PlayMode::Wait);
  p.start();
  EXPECT_EQ(positions(p, 4), "0 1 2 E");
  EXPECT_TRUE(p.endReached());
}

TEST(TempoRamp, RisesAfterCleanLoopsUpToTheTarget) {
  records::TempoRamp ramp;
  ramp.begin(4500, 100);
  EXPECT_EQ(ramp.tempo(), 3500);
  EXPECT_EQ(ramp.loopEnded(false), 3500);
  EXPECT_EQ(ramp.loopEnded(true), 3600);
  for (int i = 0; i < 20; ++i) ramp.loopEnded(true);
  EXPECT_EQ(ramp.tempo(), 4500);
  EXPECT_TRUE(ramp.reached());
  ramp.begin(300, 100);
  EXPECT_EQ(ramp.tempo(), 0) << "never below the slowest tempo";
  ramp.stop();
  EXPECT_EQ(ramp.loopEnded(true), 0) << "a stopped ramp stays";
}

TEST(PracticeHistory, LinesRoundTripAndBrokenLinesAreRefused) {
  records::PracticeRun run;
  run.when = QDateTime(QDate(2026, 12, 13), QTime(0, 40, 5));
  run.lesson = QStringLiteral("Lessons_G Row; scale.txt");
  run.tempoPercent = 86;
  run.sectionFirst = 3;
  run.sectionLast = 8;
  run.counts = {12, 10, 3, 1, 45210};
  const QString line = records::historyLine(run);
  EXPECT_EQ(records::parseHistoryLine(line), run);
  for (const char* broken : {"", "2026-12-13 00:40:05\t86\t3-8\t12\t10\t3\t1\t45210",
                             "2026-13-13 00:40:05\t86\t-\t12\t10\t3\t1\t45210\tx.txt",
                             "2026-12-13 00:40:05\t86\t8-3\t12\t10\t3\t1\t45210\tx.txt",
                             "2026-12-13 00:40:05\t86\t-\t12\t13\t3\t1\t45210\tx.txt",
                             "2026-12-13 00:40:05\tfast\t-\t12\t10\t3\t1\t45210\tx.txt",
                             "20\"6-12-13 00:40:05\t86\t-\t12\t10\t3\t1\t45210\tx.txt",
                             "0000-12-13 00:40:05\t86\t-\t12\t10\t3\t1\t45210\tx.txt",
                             "2026-12-13 24:40:05\t86\t-\t12\t10\t3\t1\t45210\tx.txt"}) {
    EXPECT_FALSE(records::parseHistoryLine(QString::fromLatin1(broken))) << broken;
  }
}

TEST(PracticeHistory, AppendsRunsAndSetsABrokenFileAside) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("history.txt"));
  records::PracticeRun run;
  run.when = QDateTime(QDate(2026, 12, 13), QTime(1, 2, 3));
  run.lesson = QStringLiteral("Lessons_A.txt");
  run.counts = {4, 3, 1, 0, 9000};
  records::HistoryLoad load;
  ASSERT_TRUE(records::appendRun(path, run, &load));
  run.lesson = QStringLiteral("Lessons_B.txt");
  ASSERT_TRUE(records::appendRun(path, run, &load));
  EXPECT_EQ(records::loadHistory(path).runs.size(), 2u);
  EXPECT_EQ(
      records::runsOf(records::loadHistory(path).runs, QStringLiteral("Lessons_B.txt")).size(), 1u);

  // A line someone spoiled: the file is moved aside whole, reported, and a new one begun.
  QStringList lines = *text::readTextLines(path);
  lines.insert(1, QStringLiteral("not a run"));
  ASSERT_TRUE(text::writeTextLinesAtomic(path, lines));
  ASSERT_TRUE(records::appendRun(path, run, &load));
  EXPECT_NE(load.problem.indexOf(QStringLiteral("line 2")), -1) << load.problem.toStdString();
  ASSERT_FALSE(load.setAside.isEmpty());
  EXPECT_EQ(text::readTextLines(load.setAside), lines);
  EXPECT_EQ(records::loadHistory(path).runs, std::vector<records::PracticeRun>{run});
}

namespace {

// The history lines of n runs, taken by turns from Lessons_A and Lessons_B, the run's time in
// milliseconds its index; run is left as the last one.
QStringList alternatingRuns(records::PracticeRun& run, int n) {
  QStringList lines;
  for (int i = 0; i < n; ++i) {
    run.lesson = i % 2 ? QStringLiteral("Lessons_B.txt") : QStringLiteral("Lessons_A.txt");
    run.counts = {10, 7, 1, 0, i};
    lines << records::historyLine(run);
  }
  return lines;
}

}  // namespace

TEST(PracticeHistory, AHistoryLongerThanATextFileIsReadAndKept) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("history.txt"));
  records::PracticeRun run;
  run.when = QDateTime(QDate(2026, 12, 13), QTime(1, 2, 3));
  QStringList lines = alternatingRuns(run, 20000);
  ASSERT_TRUE(text::writeTextLinesAtomic(path, lines));
  ASSERT_GT(QFileInfo(path).size(), text::kMaxTextFileBytes);

  const records::HistoryLoad newest =
      records::loadHistory(path, {QStringLiteral("Lessons_B.txt"), 5});
  EXPECT_TRUE(newest.problem.isEmpty()) << newest.problem.toStdString();
  ASSERT_EQ(newest.runs.size(), 5u);
  EXPECT_EQ(newest.runs.front().counts.ms, 19991);
  EXPECT_EQ(newest.runs.back().counts.ms, 19999);

  run.counts.ms = 20000;
  records::HistoryLoad load;
  ASSERT_TRUE(records::appendRun(path, run, &load));
  EXPECT_TRUE(load.problem.isEmpty()) << load.problem.toStdString();
  const records::HistoryLoad all = records::loadHistory(path);
  ASSERT_EQ(all.runs.size(), 20001u);
  EXPECT_EQ(all.runs.back(), run);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("history.txt")});

  // A line no run is that long still breaks it, wherever it stands.
  lines << QString(5000, u'x');
  ASSERT_TRUE(text::writeTextLinesAtomic(path, lines));
  const records::HistoryLoad broken = records::loadHistory(path);
  EXPECT_NE(broken.problem.indexOf(QStringLiteral("line 20001")), -1)
      << broken.problem.toStdString();
  EXPECT_FALSE(broken.setAside.isEmpty());
  EXPECT_TRUE(broken.runs.empty());
}

// The runs a filter keeps come back from the write that appends a run, as a read of the file
// written gives them: the old runs of the record, the new one, at most the newest asked for.
TEST(PracticeHistory, AnAppendGivesTheRunsOfARecordWithoutReadingAgain) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("history.txt"));
  records::PracticeRun run;
  run.when = QDateTime(QDate(2026, 12, 13), QTime(1, 2, 3));
  QStringList lines = alternatingRuns(run, 6);
  run.lesson = QStringLiteral("Lessons_B.txt");
  run.counts.ms = 6;
  run.when = run.when.addMSecs(250);  // the line holds whole seconds
  const records::HistoryFilter keep{QStringLiteral("Lessons_B.txt"), 3};
  struct Case {
    const char* what;
    QStringList file;
    std::vector<std::int64_t> kept;  // by their times
  };
  for (const Case& c : {Case{"old runs and the new", lines, {3, 5, 6}},
                        Case{"a broken file set aside", lines + QStringList{"no run"}, {6}}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(text::writeTextLinesAtomic(path, c.file));
    records::HistoryLoad load;
    ASSERT_TRUE(records::appendRun(path, run, &load, &keep));
    std::vector<std::int64_t> kept;
    for (const records::PracticeRun& r : load.runs) kept.push_back(r.counts.ms);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(load.runs, records::loadHistory(path, keep).runs);
  }
}
