#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include <vector>

#include "VoiceRig.h"
#include "accordion/Grid.h"
#include "core/BassSide.h"
#include "core/PlaybackFlow.h"
#include "core/WorkFolder.h"
#include "midi/MidiOut.h"
#include "midi/MidiSystem.h"
#include "midi/RecordingDevice.h"
#include "midi/Voices.h"
#include "records/StepModel.h"

// Playback and the chord test with no window and no application object: a player loaded with a
// record made here, every MIDI call kept by a recording device, the markers and rows told kept
// as a window would draw them.

using namespace zondrel;
using core::ChordMarker;
using records::PlayMode;
using records::Step;
using Markers = std::vector<ChordMarker>;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << s.toStdString();
}
QT_END_NAMESPACE

namespace {

constexpr int kSelected = 22;

Step chord(const QString& buttons) {
  return Step::fromColumns({buttons, QString(buttons).replace(u'/', u'x')});
}

// Button b plays note 40 + b.
int noteOf(int button) {
  return 40 + button;
}

// Voice k sounds on channel nibble k + 1.
QString on(int voice, int note) {
  return QStringLiteral("on %1 %2").arg(voice).arg(note);
}
QString off(int voice, int note) {
  return QStringLiteral("off %1 %2").arg(voice).arg(note);
}
QString program(int voice, int instrument) {
  return QStringLiteral("program %1 %2").arg(voice).arg(instrument);
}
// A voice struck: the note-off of the note it held, the clearing note-off, the program, the note.
QStringList strike(int voice, int held, int note, int instrument) {
  return {off(voice, held), off(voice, 1), program(voice, instrument), on(voice, note)};
}
const QStringList kReset = {QStringLiteral("close"), QStringLiteral("open")};

class PlaybackFlowTest : public testing::Test, protected test::VoiceRig {
 protected:
  PlaybackFlowTest() {
    for (int b = 0; b < 68; ++b) {
      buttonNotes[static_cast<std::size_t>(b)] = QStringLiteral(" %1").arg(noteOf(b));
    }
    instrumentNames[kSelected] = QStringLiteral("Accordion");
    instrumentNames[23] = QStringLiteral("Harmonica");
    instrumentNames[24] = QStringLiteral("Vibraphone*");
    flow = std::make_unique<core::PlaybackFlow>(
        player, steps, *out, *voices,
        core::PlaybackSettings{buttonNotes, instrumentNames, selected, active});
    flow->setSoundOn([this] { return soundOn; });
    flow->setFixedInstrument([this] { return fixed; });
    flow->onMarkers([this](const Markers& m) { markers.push_back(m); });
    flow->onFollowStep([this](int position) { followed.push_back(position); });
    flow->onLoopEnded([this] { ++loops; });
    device->clear();
  }

  // What the device heard since the last call, one line a call.
  QStringList heard() {
    QStringList lines;
    for (const midi::RecordingDevice::Event& e : device->events) {
      using K = midi::RecordingDevice::Kind;
      if (e.kind == K::Open) lines << QStringLiteral("open");
      if (e.kind == K::Close) lines << QStringLiteral("close");
      if (e.kind != K::Message) continue;
      const int status = static_cast<int>(e.word & 0xF0);
      const int voice = static_cast<int>(e.word & 0x0F) - 1;
      const int data = static_cast<int>((e.word >> 8) & 0x7F);
      const int velocity = static_cast<int>((e.word >> 16) & 0x7F);
      if (status == 0x90 && velocity == 0x63)
        lines << on(voice, data);
      else if (status == 0x80 && velocity == 1)
        lines << off(voice, data);
      else if (status == 0xC0)
        lines << program(voice, data + 1);
      else
        lines << QStringLiteral("word %1").arg(e.word, 0, 16);
    }
    device->clear();
    return lines;
  }

  void load(const std::vector<Step>& record, PlayMode mode) {
    player.loadRecord(record, static_cast<int>(record.size()) + 1);
    player.setMode(mode);
    ASSERT_TRUE(flow->start());
    device->clear();
  }

  std::array<QString, 71> buttonNotes{};
  std::array<QString, 201> instrumentNames{};
  int selected = kSelected;
  int active = kSelected;
  bool soundOn = true;
  bool fixed = false;
  records::Player player;
  records::StepModel steps;
  std::unique_ptr<core::PlaybackFlow> flow;
  std::vector<Markers> markers;
  std::vector<int> followed;
  int loops = 0;
};

// A chord, a sounding pause, a silent pause, an instrument change and its chord, then the end.
const std::vector<Step> kRecord = {chord("05/12/"), Step::pauseRing(), Step::pauseMute(),
                                   Step::instrumentChange(23, "Harmonica"), chord("40/")};

TEST_F(PlaybackFlowTest, EachTickOfARecordSendsItsWordsAndTellsItsMarkers) {
  load(kRecord, PlayMode::Single);
  flow->playTick();  // position 0: the lead-in
  EXPECT_EQ(heard(), QStringList{});

  flow->playTick();
  const QStringList absent = {off(3, 0), off(4, 0)};
  EXPECT_EQ(heard(), strike(1, 0, 45, kSelected) + strike(2, 0, 52, kSelected) + absent);
  EXPECT_EQ(markers, (std::vector<Markers>{{{1, 5}, {2, 12}}}));

  flow->playTick();  // the sounding pause: the notes go on
  EXPECT_EQ(heard(), QStringList{});
  flow->playTick();  // the silent pause
  EXPECT_EQ(heard(), (QStringList{off(1, 45), off(2, 52), off(3, 0), off(4, 0)}));

  // The instrument step takes no tick: the output is reset and the chord after it sounds with it.
  flow->playTick();
  EXPECT_EQ(heard(),
            (kReset + strike(1, 45, 80, 23) + QStringList{off(2, 52), off(3, 0), off(4, 0)}));
  EXPECT_EQ(active, 23);
  EXPECT_EQ(markers.back(), (Markers{{1, 40}}));
  EXPECT_EQ(followed, (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(loops, 0);
}

TEST_F(PlaybackFlowTest, SingleStartsAgainAtTheEndAndRepeatTurnsBack) {
  load({chord("05/"), chord("06/")}, PlayMode::Single);
  for (int i = 0; i < 4; ++i) flow->playTick();  // lead-in, 1, 2, the end
  EXPECT_EQ(loops, 1);
  flow->playTick();
  flow->playTick();
  EXPECT_EQ(followed, (std::vector<int>{1, 2, 1, 2}));

  followed.clear();
  loops = 0;
  load({chord("05/"), chord("06/")}, PlayMode::Repeat);
  player.rewind();
  player.start();
  for (int i = 0; i < 8; ++i) flow->playTick();
  // Up to the end, back down to the start (a loop ended), and up again.
  EXPECT_EQ(followed, (std::vector<int>{1, 2, 2, 1, 1, 2}));
  EXPECT_EQ(loops, 1);
}

TEST_F(PlaybackFlowTest, TheWindowsSwitchesAreAskedAtEachTick) {
  struct Case {
    const char* name;
    bool soundOn;
    bool fixed;
    int selected;
    QStringList words;
  };
  const Case cases[] = {
      {"sound off: markers, releases and no note", false, false, kSelected,
       QStringList{off(3, 0), off(4, 0)}},
      {"a fixed instrument keeps the one chosen", true, true, kSelected,
       strike(1, 0, 80, kSelected) + QStringList{off(3, 0), off(4, 0)}},
      {"an instrument that dies away keeps the absent voices", true, true, 24,
       strike(1, 0, 80, 24)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    voices = std::make_unique<midi::Voices>(*out);
    flow = std::make_unique<core::PlaybackFlow>(
        player, steps, *out, *voices,
        core::PlaybackSettings{buttonNotes, instrumentNames, selected, active});
    flow->setSoundOn([&c] { return c.soundOn; });
    flow->setFixedInstrument([&c] { return c.fixed; });
    flow->onMarkers([this](const Markers& m) { markers.push_back(m); });
    selected = c.selected;
    active = kSelected;
    markers.clear();
    load({Step::instrumentChange(23, "Harmonica"), chord("40/70/")}, PlayMode::Single);
    flow->playTick();
    flow->playTick();  // the instrument step, or its fixed instrument
    if (!c.fixed) {
      EXPECT_EQ(heard(), kReset + c.words);
    } else {
      EXPECT_EQ(heard(), QStringList{});
      flow->playTick();
      EXPECT_EQ(heard(), c.words);
    }
    // Button 70 does not exist: neither marked, sounded nor released.
    EXPECT_EQ(markers, (std::vector<Markers>{{{1, 40}}}));
  }
}

TEST_F(PlaybackFlowTest, PracticeTakesATickBeforePlaybackAndStopRewinds) {
  load({chord("05/")}, PlayMode::Single);
  bool practiceTakes = true;
  flow->onPracticeTick([&] { return practiceTakes; });
  flow->timerTick();
  flow->timerTick();
  EXPECT_EQ(player.position(), -1);
  practiceTakes = false;
  flow->timerTick();
  flow->timerTick();
  EXPECT_EQ(followed, std::vector<int>{1});

  // Stopping resets the output before and after what the window does; the player is rewound
  // only after that, so practice still knows where it was.
  int positionSeen = -2;
  flow->onStopping([&] { positionSeen = player.position(); });
  heard();
  flow->stop();
  EXPECT_EQ(heard(), kReset + kReset);
  EXPECT_EQ(positionSeen, 1);
  EXPECT_EQ(player.position(), 0);

  soundOn = false;
  flow->stop();
  EXPECT_EQ(heard(), kReset);
}

TEST_F(PlaybackFlowTest, PlayWithoutARecordStartsNothing) {
  EXPECT_FALSE(flow->start());
  EXPECT_EQ(heard(), kReset);
  EXPECT_FALSE(player.hasRecord());
}

TEST_F(PlaybackFlowTest, TheChordTestLoopsOverTheStepListUntilStopped) {
  steps.append({QStringLiteral("a"), chord("05/")});
  steps.append({QStringLiteral("b"), Step::pauseMute()});
  steps.append({QStringLiteral("c"), chord("12/")});
  ASSERT_TRUE(flow->chordTestFits());
  flow->startChordTest();
  ASSERT_TRUE(player.chordTestRunning());

  flow->chordTestTick();
  EXPECT_EQ(heard(), (strike(1, 0, 45, kSelected) + QStringList{off(2, 0), off(3, 0), off(4, 0)}));
  EXPECT_EQ(steps.selectedRow(), 0);
  flow->chordTestTick();  // a silent pause resets the output
  EXPECT_EQ(heard(), kReset);
  flow->chordTestTick();
  EXPECT_EQ(steps.selectedRow(), 2);
  heard();
  flow->chordTestTick();  // the closing empty chord lets every voice go, and shows no row
  EXPECT_EQ(heard(), (QStringList{off(1, 52), off(2, 0), off(3, 0), off(4, 0)}));
  EXPECT_TRUE(markers.back().empty());
  EXPECT_EQ(steps.selectedRow(), 2);
  flow->chordTestTick();  // the wrap
  flow->chordTestTick();  // and round again
  EXPECT_EQ(steps.selectedRow(), 0);
  EXPECT_EQ(markers.back(), (Markers{{1, 5}}));
  EXPECT_TRUE(followed.empty());  // playback's list does not follow the chord test

  heard();
  flow->stopChordTest();
  EXPECT_FALSE(player.chordTestRunning());
  EXPECT_EQ(heard(), kReset);
  EXPECT_EQ(steps.selectedRow(), -1);  // the last row played was followed, then nothing is picked

  for (int i = 0; i < 497; ++i) steps.append({QStringLiteral("x"), chord("05/")});
  EXPECT_FALSE(flow->chordTestFits());
}

}  // namespace

// The left hand: a step's bass sounds on the bass voice (nibble 6) after its treble, is struck
// anew at the next step, ends with a silent pause, and its buttons are told for the markers.
TEST_F(PlaybackFlowTest, AStepsBassSoundsWithItAndEndsWithASilentPause) {
  QTemporaryDir dir;
  core::WorkFolder work(dir.path());
  core::BassSide bass(work, *out);
  std::vector<std::vector<int>> bassMarks;
  flow->useBass(bass, [&bassMarks](const std::vector<int>& m) { bassMarks.push_back(m); });
  Step first = chord("05/");
  first.bass = records::BassStep{false, {2}};  // D on pull
  Step third = chord("40/");
  third.bass = records::BassStep{true, {1}};  // the G chord on push
  load({first, first, Step::pauseMute(), third, chord("41/")}, PlayMode::Single);
  flow->playTick();
  device->clear();

  flow->playTick();
  const QStringList absent{off(2, 0), off(3, 0), off(4, 0)};
  const QStringList dBass{program(5, kSelected), on(5, 38), on(5, 50)};
  EXPECT_EQ(heard(), strike(1, 0, 45, kSelected) + absent + dBass);
  flow->playTick();
  EXPECT_EQ(heard().mid(7),
            (QStringList{off(5, 38), off(5, 50), program(5, kSelected), on(5, 38), on(5, 50)}));
  flow->playTick();  // the silent pause
  EXPECT_EQ(heard().mid(4), (QStringList{off(5, 38), off(5, 50)}));
  flow->playTick();
  EXPECT_EQ(heard().mid(7), (QStringList{program(6, kSelected), on(6, 55), on(6, 59), on(6, 62)}));
  flow->playTick();  // a step without bass lets the chord go
  EXPECT_EQ(heard().mid(7), (QStringList{off(6, 55), off(6, 59), off(6, 62)}));
  EXPECT_EQ(bassMarks, (std::vector<std::vector<int>>{{accordion::bassIndex(2, false)},
                                                      {accordion::bassIndex(2, false)},
                                                      {},
                                                      {accordion::bassIndex(1, true)},
                                                      {}}));
}
