#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "accordion/Grid.h"
#include "core/PracticeFlow.h"
#include "midi/MidiSystem.h"
#include "midi/RecordingDevice.h"
#include "midi/Voices.h"
#include "text/TextFile.h"

// The practice flow with no window and no application object: a fake clock, a recording MIDI
// device, and chords played as the input hands them over.

using namespace zondrel;
using play::PlayedChord;
using records::Step;
using records::Tick;

namespace {

Step chord(const QString& buttons) {
  return Step::fromColumns({buttons, QString(buttons).replace(u'/', u'x')});
}

// What the flow told, as a window would draw it.
struct Seen {
  std::vector<int> target;
  bool push = false;
  std::vector<int> flashed;
  int directionHints = 0;
  std::vector<int> followed;
  bool listening = false;
  int stops = 0;
  std::optional<records::WaitCounts> finished;
  std::vector<int> tempos;
  QStringList notices;
};

class PracticeFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(midi.Midi_Out_Open(midi::kMidiMapper));
    core::PracticeFlow::Hooks hooks;
    hooks.now = [] { return QDateTime(QDate(2026, 12, 13), QTime(1, 2, 3)); };
    hooks.playable = [](int button) { return button != 30; };
    // A chord performed sounds each button as note 40 + button on its voice.
    hooks.perform = [this](const Tick& t) {
      performed.push_back(t);
      if (t.kind != Tick::Kind::Chord) return;
      for (int k = 1; k <= records::kMaxVoices; ++k) {
        if (const auto& b = t.step.voices[static_cast<std::size_t>(k - 1)])
          voices.strike(k, 40 + *b, 22);
      }
    };
    hooks.releaseMouseMarks = [] { return false; };
    hooks.later = [this](int ms, std::function<void()> action) {
      pending.emplace_back(ms, std::move(action));
    };
    flow = std::make_unique<core::PracticeFlow>(player, practice, midi, voices, historyPath(),
                                                std::move(hooks));
    using F = core::PracticeFlow;
    QObject::connect(flow.get(), &F::targetChanged, [this](const std::vector<int>& b, bool push) {
      seen.target = b;
      seen.push = push;
    });
    QObject::connect(flow.get(), &F::wrongButtons, [this](const std::vector<int>& b) {
      seen.flashed.insert(seen.flashed.end(), b.begin(), b.end());
    });
    QObject::connect(flow.get(), &F::wrongDirection, [this](bool) { ++seen.directionHints; });
    QObject::connect(flow.get(), &F::followStep, [this](int p) { seen.followed.push_back(p); });
    QObject::connect(flow.get(), &F::listeningChanged, [this](bool on) { seen.listening = on; });
    QObject::connect(flow.get(), &F::stopRequested, [this] { ++seen.stops; });
    QObject::connect(flow.get(), &F::runFinished,
                     [this](const records::WaitCounts& c) { seen.finished = c; });
    QObject::connect(flow.get(), &F::tempoChanged,
                     [this] { seen.tempos.push_back(player.tempo()); });
    QObject::connect(flow.get(), &F::notice, [this](const QString& m) { seen.notices << m; });
  }

  QString historyPath() const { return dir.filePath(QStringLiteral("practice_history.txt")); }
  QStringList historyLines() const {
    return text::readTextLines(historyPath()).value_or(QStringList{});
  }

  // Picks a record of these steps for wait mode.
  void pick(const std::vector<Step>& steps) {
    player.loadRecord(steps, static_cast<int>(steps.size()) + 1);
    player.setChosenFile(QStringLiteral("Lessons_W.txt"));
    player.setMode(records::PlayMode::Wait);
    flow->recordLoaded();
  }
  // Starts wait mode, as the play button does.
  void startWaitMode() {
    player.start();
    flow->start();
  }
  // Buttons pressed together, then let go, a second later.
  void play(std::vector<int> buttons) {
    clockMs += 1000;
    flow->chordPlayed(PlayedChord::of(std::move(buttons)));
    flow->chordPlayed(PlayedChord{});
  }
  // Note-ons on the chord voices' channels.
  int voiceNoteOns() const {
    int n = 0;
    for (std::uint32_t w : recorder->words()) {
      if ((w & 0xF0) == 0x90 && ((w >> 16) & 0x7F) > 0 && (w & 0x0F) != midi::kPercussionChannel)
        ++n;
    }
    return n;
  }

  QTemporaryDir dir;
  std::int64_t clockMs = 5000;
  midi::RecordingDevice* recorder = new midi::RecordingDevice;
  midi::MidiSystem system{std::unique_ptr<midi::MidiDevice>(recorder)};
  midi::MidiOut midi{system};
  midi::Voices voices{midi};
  records::Player player;
  records::Practice practice{[this] { return clockMs; }};
  std::unique_ptr<core::PracticeFlow> flow;
  std::vector<Tick> performed;
  std::vector<std::pair<int, std::function<void()>>> pending;
  Seen seen;
};

}  // namespace

// From the first chord to the history line: a wrong button, a pause passed at the next tick, an
// instrument step passed on the way, the right buttons on the wrong side of the bellows, a chord
// right at the first try, and the end of the lesson.
TEST_F(PracticeFlowTest, AWaitModeRunFromTheFirstChordToItsHistoryLine) {
  pick({chord("05/"), Step::pauseRing(), Step::instrumentChange(23, "Harmonica"), chord("40/"),
        chord("01/02/30/")});
  startWaitMode();
  EXPECT_TRUE(seen.listening);
  EXPECT_EQ(seen.target, std::vector<int>{5});
  EXPECT_FALSE(seen.push);

  play({6});
  EXPECT_EQ(seen.flashed, std::vector<int>{6});
  play({5});
  EXPECT_TRUE(seen.target.empty()) << "a pause waits for nothing";
  play({7});
  EXPECT_EQ(seen.flashed, std::vector<int>{6}) << "nothing is judged during a pause";
  EXPECT_TRUE(flow->tick()) << "wait mode takes the tick";
  EXPECT_EQ(seen.target, std::vector<int>{40});
  EXPECT_TRUE(seen.push);
  ASSERT_FALSE(performed.empty());
  EXPECT_EQ(performed.back().instruments.size(), 1u) << "the instrument step passed on the way";
  EXPECT_EQ(performed.back().instruments.front().number, 23);

  play({6});  // button 40's place, pulled
  EXPECT_EQ(seen.directionHints, 1);
  play({40});
  EXPECT_EQ(seen.target, (std::vector<int>{1, 2})) << "button 30 has no note: not waited for";
  EXPECT_EQ(seen.followed, (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(seen.stops, 0);
  play({1, 2});

  EXPECT_EQ(seen.stops, 1) << "the end of the lesson asks playback to stop";
  EXPECT_FALSE(seen.listening);
  EXPECT_TRUE(seen.target.empty());
  ASSERT_TRUE(seen.finished);
  EXPECT_EQ(voiceNoteOns(), 0) << "the learner's notes are never sounded for them";
  EXPECT_EQ(
      historyLines(),
      QStringList{QStringLiteral("2026-12-13 01:02:03\t0\t-\t3\t1\t1\t1\t6000\tLessons_W.txt")});
  EXPECT_TRUE(seen.notices.isEmpty());

  // The progress shown comes from the write, not from reading the file once more.
  ASSERT_TRUE(QFile::remove(historyPath()));
  ASSERT_EQ(flow->progressRuns().size(), 1u);
  EXPECT_EQ(flow->progressRuns().front().counts.firstTry, 1);
  flow->stop();
  EXPECT_EQ(seen.stops, 1);
  EXPECT_TRUE(historyLines().isEmpty()) << "a run ends once";
}

// A section in wait mode loops; the ramp starts 20 % slower and rises by its step after each
// loop played without an error.
TEST_F(PracticeFlowTest, TheRampRaisesTheTempoAfterACleanLoop) {
  player.setTempo(4500);
  pick({chord("05/"), chord("06/"), chord("07/")});
  flow->setSection(0, 1);
  flow->setRamp(true);
  startWaitMode();
  EXPECT_EQ(seen.tempos, std::vector<int>{3500});
  play({5});
  play({6});
  EXPECT_EQ(seen.tempos, (std::vector<int>{3500, 3600})) << "a clean loop";
  EXPECT_EQ(seen.target, std::vector<int>{5}) << "back at the section's first row";
  play({8});
  play({5});
  play({6});
  EXPECT_EQ(seen.tempos, (std::vector<int>{3500, 3600, 3600})) << "a loop with a wrong note";
  play({5});
  play({6});
  EXPECT_EQ(seen.tempos, (std::vector<int>{3500, 3600, 3600, 3700}));
  EXPECT_EQ(seen.stops, 0) << "a section never ends";

  flow->stop();
  const auto run = records::parseHistoryLine(historyLines().value(0));
  ASSERT_TRUE(run) << historyLines().join(u'\n').toStdString();
  EXPECT_EQ(std::tuple(run->tempoPercent, run->sectionFirst, run->sectionLast),
            std::tuple(74, 1, 2));
  const records::WaitCounts& c = run->counts;
  EXPECT_EQ(std::tuple(c.steps, c.firstTry, c.wrongNotes, c.bellowsErrors), std::tuple(6, 5, 1, 0));
}

// Before the first step, the count-in clicks one bar on the percussion channel and no chord is
// judged; "play it for me" sounds the step for one tick and counts nothing.
TEST_F(PracticeFlowTest, CountInThenPlayItForMe) {
  flow->setCountIn(true);
  pick({chord("05/")});
  startWaitMode();
  EXPECT_TRUE(seen.target.empty());
  play({6});
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(flow->tick());
  std::vector<int> clicks;
  for (std::uint32_t w : recorder->words()) {
    if ((w & 0xFF) == 0x90 + midi::kPercussionChannel)
      clicks.push_back(static_cast<int>((w >> 16) & 0x7F));
  }
  EXPECT_EQ(clicks, (std::vector<int>{100, 66, 66, 66}));
  EXPECT_TRUE(flow->tick());
  EXPECT_EQ(seen.target, std::vector<int>{5});

  recorder->clear();
  flow->playForMe();
  EXPECT_EQ(voiceNoteOns(), 1);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending.front().first, player.tickInterval());
  pending.front().second();
  EXPECT_NE(recorder->words().back() & 0xF0, 0x90u) << "the step is let go after a tick";
  EXPECT_EQ(seen.target, std::vector<int>{5});
  EXPECT_EQ(practice.judge.counts().steps, 0);
  EXPECT_EQ(practice.judge.counts().wrongNotes, 0) << "the chord during the count-in";

  flow->stop();
  EXPECT_TRUE(historyLines().isEmpty()) << "a run stopped before a step was right is not kept";
}

// The replay mode button goes round Single, Repeat and Wait; leaving wait mode in the middle of
// a run ends it, and a run with a right step goes into the history. The record's test keeps its
// mode.
TEST_F(PracticeFlowTest, TheReplayModeGoesRoundAndLeavingWaitModeEndsTheRun) {
  using records::PlayMode;
  player.setMode(PlayMode::Single);
  EXPECT_EQ(flow->nextPlayMode(), PlayMode::Repeat);
  EXPECT_EQ(flow->nextPlayMode(), PlayMode::Wait);
  EXPECT_EQ(flow->nextPlayMode(), PlayMode::Single);
  player.setMode(PlayMode::Test);
  EXPECT_EQ(flow->nextPlayMode(), PlayMode::Test);

  pick({chord("05/"), chord("06/"), chord("07/")});
  startWaitMode();
  play({5});
  ASSERT_TRUE(seen.listening);
  EXPECT_EQ(flow->nextPlayMode(), PlayMode::Single);
  EXPECT_EQ(player.mode(), PlayMode::Single);
  EXPECT_FALSE(seen.listening);
  EXPECT_TRUE(seen.target.empty());
  const auto run = records::parseHistoryLine(historyLines().value(0));
  ASSERT_TRUE(run) << historyLines().join(u'\n').toStdString();
  EXPECT_EQ(run->counts.firstTry, 1);
}

// One hand at a time: the chosen hand's buttons are waited for in the step's direction, the
// other hand's part is performed for the learner as each step comes up, and the history line
// says which hand; a run of both hands waits for both and writes its line as before.
TEST_F(PracticeFlowTest, EachHandWaitsForItsOwnButtonsAndThePartOfTheOtherIsPlayed) {
  Step first = chord("40/43/");
  first.bass = records::BassStep{true, {2}};
  Step second = chord("05/");
  second.bass = records::BassStep{false, {4}};
  const struct {
    records::Hands hands;
    std::vector<int> firstTarget;
    std::vector<int> firstPlayed;  // what the learner plays for step 1
    bool bassPerformed;            // the performed step holds the bass, not the treble
    const char* handField;
  } cases[] = {
      {records::Hands::Left,
       {accordion::bassIndex(2, true)},
       {accordion::bassIndex(2, true)},
       false,
       "left\t"},
      {records::Hands::Right, {40, 43}, {40, 43}, true, "right\t"},
      {records::Hands::Both,
       {40, 43, accordion::bassIndex(2, true)},
       {40, 43, accordion::bassIndex(2, true)},
       false,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.hands));
    QFile::remove(historyPath());
    performed.clear();
    flow->setHands(c.hands);
    pick({first, second});
    startWaitMode();
    EXPECT_EQ(seen.target, c.firstTarget);
    EXPECT_TRUE(seen.push);
    std::vector<Tick> chords;
    for (const Tick& t : performed) {
      if (t.kind == Tick::Kind::Chord) chords.push_back(t);
    }
    if (c.hands == records::Hands::Both) {
      EXPECT_TRUE(chords.empty()) << "both hands: nothing is played for the learner";
    } else {
      ASSERT_EQ(chords.size(), 1u);
      EXPECT_EQ(chords.back().step.bass.has_value(), c.bassPerformed);
      EXPECT_EQ(chords.back().step.voices[0].has_value(), !c.bassPerformed);
    }
    play({40, 43});  // the treble alone
    if (c.hands != records::Hands::Right) {
      EXPECT_EQ(seen.target, c.firstTarget) << "the treble alone is not the step";
    }
    play(c.firstPlayed);
    play(c.hands == records::Hands::Left    ? std::vector<int>{accordion::bassIndex(4, false)}
         : c.hands == records::Hands::Right ? std::vector<int>{5}
                                            : std::vector<int>{5, accordion::bassIndex(4, false)});
    EXPECT_EQ(seen.stops > 0, true);
    const QStringList lines = historyLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(
        lines.front().endsWith(QString::fromLatin1(c.handField) + QStringLiteral("Lessons_W.txt")))
        << lines.front().toStdString();
    const auto run = records::parseHistoryLine(lines.front());
    ASSERT_TRUE(run);
    EXPECT_EQ(run->hands, c.hands);
    EXPECT_EQ(run->counts.steps, 2);
  }
}
