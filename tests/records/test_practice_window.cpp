#include <QTest>

#include "FormFixture.h"
#include "app/controls/ControlBase.h"
#include "app/keyboard/KeyboardPresenter.h"
#include "app/playback/Playback.h"
#include "records/PracticeHistory.h"

using namespace zondrel;
using play::PlayedChord;

namespace {

class PracticeWindow : public test::FormFixture {
 protected:
  // A record of pull 5, a ringing pause, push 40 (the push side of button 6), picked in the
  // list; afterEnd follows its end marker.
  app::Form1& pickRecord(const QStringList& steps = {QStringLiteral("05/"), QStringLiteral("E /"),
                                                     QStringLiteral("-BREAK PLAY-"),
                                                     QStringLiteral("40/"), QStringLiteral("C /")},
                         const QStringList& afterEnd = {}) {
    const QStringList lines = QStringList{QStringLiteral("Notes_G-C-F.txt")} + steps +
                              QStringList{QStringLiteral("*-*"), QStringLiteral(" ")} + afterEnd;
    EXPECT_TRUE(
        text::writeTextLinesAtomic(work->path(QStringLiteral("Records/Records_W.txt")), lines));
    setSetting(QStringLiteral("LANGUAGE:"), QStringLiteral("lang_eng.txt"));
    app::Form1& f = start();
    app::FileListBox* list = f.ui().RecordList;
    list->refresh();
    const auto items = list->findItems(QStringLiteral("Records_W.txt"), Qt::MatchExactly);
    EXPECT_EQ(items.size(), 1);
    list->setListIndex(list->QListWidget::row(items.first()));
    return f;
  }
  app::Form1& startWaitMode(const QStringList& steps = {
                                QStringLiteral("05/"), QStringLiteral("E /"),
                                QStringLiteral("-BREAK PLAY-"), QStringLiteral("40/"),
                                QStringLiteral("C /")}) {
    app::Form1& f = pickRecord(steps);
    f.ui().PlayMode->click();
    f.ui().PlayMode->click();
    EXPECT_EQ(f.player().mode(), records::PlayMode::Wait);
    f.ui().PlayStop->click();
    recorder->clear();
    return f;
  }
  bool markerOver(app::Form1& f, int button) {
    const app::Label* m = f.Acco2(1);
    return m->isVisible() && (m->pos() - f.Keys(button)->pos()).manhattanLength() < 10;
  }
  // Note-ons with the strike velocity on the chord voices' channels (nibbles 2..5).
  int voiceNoteOns() {
    int n = 0;
    for (std::uint32_t w : recorder->words()) {
      const int channel = static_cast<int>(w & 0x0F);
      if ((w & 0xF0) == 0x90 && channel >= 2 && channel <= 5) ++n;
    }
    return n;
  }
};

}  // namespace

// Mouse and keyboard chords reach the judge through the one entry point; the markers, the
// bellows sign and the flash follow the step waited for; the run ends with a result and a
// history line, and the step's own notes never sound.
TEST_F(PracticeWindow, AWaitModeRunFromTheFirstStepToTheEnd) {
  app::Form1& f = startWaitMode();
  ASSERT_EQ(f.mode(), core::ProgramMode::Practice);
  EXPECT_TRUE(markerOver(f, 5));
  EXPECT_TRUE(f.ui().PracticePull->isVisible());
  EXPECT_FALSE(f.ui().PracticePush->isVisible());

  QTest::mouseClick(f.Keys(6), Qt::LeftButton);  // wrong
  EXPECT_NE(f.Keys(6)->backColor(), f.state().keyColour) << "the wrong button flashes";
  EXPECT_EQ(f.practice().judge.counts().wrongNotes, 1);
  QTest::mouseClick(f.Keys(5), Qt::LeftButton);  // right
  EXPECT_EQ(f.practice().judge.counts().steps, 1);
  EXPECT_FALSE(f.Acco2(1)->isVisible()) << "a pause shows no marker";

  f.presenters().playback->timerTick();  // the pause passes after one tick
  EXPECT_TRUE(markerOver(f, 40));
  EXPECT_TRUE(f.ui().PracticePush->isVisible());

  // Keyboard play's chord: F is button 10 on the pull side, 44 with Space; the step wants 40.
  f.keyState().press(QLatin1Char('C').unicode());  // button 6, pulled: the bellows error
  f.presenters().keyboard->keysChanged();
  EXPECT_EQ(f.practice().judge.counts().bellowsErrors, 1);
  f.keyState().press(play::vk::kSpace);
  f.presenters().keyboard->keysChanged();
  EXPECT_EQ(f.practice().judge.counts().steps, 2);

  EXPECT_EQ(f.mode(), core::ProgramMode::FreePlay) << "the end of the record ends the run";
  EXPECT_FALSE(f.ui().StopReplay->isVisible());
  const QString result = f.ui().PracticeResult->caption();
  EXPECT_TRUE(result.contains(QStringLiteral("first try: 0 of 2"))) << result.toStdString();
  EXPECT_TRUE(result.contains(QStringLiteral("Wrong notes: 1"))) << result.toStdString();
  EXPECT_TRUE(result.contains(QStringLiteral("Bellows errors: 1"))) << result.toStdString();
  EXPECT_EQ(voiceNoteOns(), 0);

  const auto history = records::loadHistory(work->path(records::kHistoryFile));
  ASSERT_EQ(history.runs.size(), 1u);
  EXPECT_EQ(history.runs[0].lesson, QStringLiteral("Records_W.txt"));
  EXPECT_EQ(history.runs[0].counts.steps, 2);
  EXPECT_EQ(history.runs[0].counts.firstTry, 0);
}

// Four push chords played with the keys, Space let go before the letters each time: the
// letters still held sound on the pull side, which is no wrong note for the next step.
TEST_F(PracticeWindow, LettingGoOfSpaceBeforeTheLettersIsNoWrongNote) {
  // C and F are buttons 6 and 10, V and G 9 and 13; with Space, 40 and 44, 43 and 47.
  app::Form1& f = startWaitMode(
      {"40/44/", "C /E /", "43/47/", "D /F /", "40/44/", "C /E /", "43/47/", "D /F /"});
  for (const char* letters : {"CF", "VG", "CF", "VG"}) {
    f.keyState().press(play::vk::kSpace);
    f.presenters().keyboard->keysChanged();
    for (const char* l = letters; *l; ++l) f.keyState().press(QLatin1Char(*l).unicode());
    f.presenters().keyboard->keysChanged();
    f.keyState().release(play::vk::kSpace);
    f.presenters().keyboard->keysChanged();
    for (const char* l = letters; *l; ++l) f.keyState().release(QLatin1Char(*l).unicode());
    f.presenters().keyboard->keysChanged();
  }
  EXPECT_EQ(f.mode(), core::ProgramMode::FreePlay) << "the end of the record ends the run";
  const auto history = records::loadHistory(work->path(records::kHistoryFile));
  ASSERT_EQ(history.runs.size(), 1u);
  const records::WaitCounts& c = history.runs[0].counts;
  EXPECT_EQ(std::tuple(c.steps, c.firstTry, c.wrongNotes, c.bellowsErrors), std::tuple(4, 4, 0, 0));
}

// Focus loss with keys held, a tuning switched and a stop while waiting leave nothing sounding
// and nothing half done.
TEST_F(PracticeWindow, KeysLetGoTuningSwitchedAndStopWhileWaiting) {
  app::Form1& f = startWaitMode();
  f.keyState().press(QLatin1Char('V').unicode());  // button 9: wrong, and it sounds
  f.presenters().keyboard->keysChanged();
  recorder->clear();
  f.keyState().releaseAll();  // what the window losing activation does
  f.presenters().keyboard->keysChanged();
  bool released = false;
  for (std::uint32_t w : recorder->words()) {
    if ((w & 0xF0) == 0x80 && ((w >> 8) & 0x7F) != 1) released = true;
  }
  EXPECT_TRUE(released) << "the held note is let go";

  const auto stopped = [&f](const char* how) {
    EXPECT_EQ(f.mode(), core::ProgramMode::FreePlay) << how;
    EXPECT_FALSE(f.ui().Online->isActive()) << how;
    EXPECT_FALSE(f.Acco2(1)->isVisible()) << how;
    EXPECT_FALSE(f.ui().PracticePull->isVisible()) << how;
    EXPECT_FALSE(f.ui().Timer1->isActive()) << how;
  };
  recorder->clear();
  f.ui().PracticeHelp->click();  // the step sounds once on its voice, and nothing is counted
  EXPECT_EQ(voiceNoteOns(), 1);
  EXPECT_EQ(f.practice().judge.counts().steps, 0);
  EXPECT_TRUE(markerOver(f, 5));
  f.ui().StopReplay->click();
  stopped("stop");
  EXPECT_EQ(records::loadHistory(work->path(records::kHistoryFile)).runs.size(), 0u)
      << "a run stopped before a step was right is not kept";

  f.ui().PlayStop->click();
  ASSERT_EQ(f.mode(), core::ProgramMode::Practice);
  ASSERT_TRUE(markerOver(f, 5));
  f.ui().NoteList->setListIndex(0);  // another tuning while waiting
  stopped("tuning");
}

// The section marked by shift-click loops in playback and the ramp raises the tempo after
// each loop, shown in the tempo caption.
TEST_F(PracticeWindow, ASectionLoopsWithTheRampInPlayback) {
  app::Form1& f = startWaitMode();
  f.ui().StopReplay->click();
  f.ui().PlayMode->click();  // back to Single
  ASSERT_EQ(f.player().mode(), records::PlayMode::Single);
  f.player().setTempo(4500);
  f.ui().NotenSchirm->setListIndex(2);
  f.ui().PracticeFrom->click();
  f.ui().PracticeTo->click();
  ASSERT_EQ(f.player().section(), (records::Section{3, 3}));
  EXPECT_TRUE(f.ui().PracticeSection->caption().contains(QStringLiteral("3 to 3")));
  f.ui().PracticeRamp->click();
  EXPECT_EQ(f.player().tempo(), 3500);
  EXPECT_TRUE(f.ui().Tempo->caption().contains(QStringLiteral("70% \u2192 90%")))
      << f.ui().Tempo->caption().toStdString();
  f.ui().PlayStop->click();
  for (int i = 0; i < 5; ++i) f.presenters().playback->timerTick();
  EXPECT_EQ(f.player().tempo(), 3700) << "two loops of the one-row section";
  EXPECT_EQ(f.player().position(), 3);
}

// The count-in clicks one bar before the first step; then the metronome clicks with every tick,
// the first of each bar accented, on the percussion channel only.
TEST_F(PracticeWindow, CountInThenAClickOnEveryTick) {
  app::Form1& f = startWaitMode();
  f.ui().StopReplay->click();
  f.ui().PlayMode->click();  // back to Single
  f.ui().PracticeClick->click();
  f.ui().PracticeCountIn->click();
  f.ui().PlayStop->click();
  recorder->clear();
  const auto clicks = [this] {
    std::vector<int> velocities;
    for (std::uint32_t w : recorder->words()) {
      if ((w & 0xFF) == 0x99) velocities.push_back(static_cast<int>((w >> 16) & 0x7F));
    }
    recorder->clear();
    return velocities;
  };
  for (int i = 0; i < 4; ++i) f.presenters().playback->timerTick();
  EXPECT_EQ(clicks(), (std::vector<int>{100, 66, 66, 66}));
  EXPECT_EQ(f.player().position(), 0) << "no step during the count-in";
  for (int i = 0; i < 5; ++i) f.presenters().playback->timerTick();
  EXPECT_EQ(clicks(), (std::vector<int>{100, 66, 66, 66, 100}));
  EXPECT_EQ(f.player().position(), 1) << "playback runs on under the clicks: 1, 2, 3, wrap, 1";
}

// Whether it is the first start after the record was picked or a start after Stop, with or
// without a count-in: the count-in is one bar, and the first step falls on the accent.
TEST_F(PracticeWindow, TheFirstStepFallsOnTheAccentOnEveryStart) {
  app::Form1& f = pickRecord();
  f.ui().PracticeClick->click();
  // What each tick sounds: "A" an accent, "c" a click, "1" with step 1's note (C4 on voice 1).
  const auto tickSounds = [this, &f] {
    recorder->clear();
    f.presenters().playback->timerTick();
    std::string heard;
    for (std::uint32_t w : recorder->words()) {
      if ((w & 0xFF) == 0x99) heard += ((w >> 16) & 0x7F) == 100 ? "A" : "c";
      if ((w & 0xFFFF) == 0x3C92) heard += "1";
    }
    return heard;
  };
  for (const bool countIn : {true, false}) {
    if (f.ui().PracticeCountIn->value() != countIn) f.ui().PracticeCountIn->click();
    for (const char* start : {"first start", "after Stop"}) {
      SCOPED_TRACE(std::string(start) + (countIn ? " with count-in" : " without count-in"));
      f.ui().PlayStop->click();
      std::vector<std::string> ticks;
      while (ticks.size() < 8 && (ticks.empty() || ticks.back().find('1') == std::string::npos))
        ticks.push_back(tickSounds());
      ticks.push_back(tickSounds());
      std::vector<std::string> expected;
      if (countIn) expected = {"A", "c", "c", "c"};
      if (!countIn && std::string(start) == "first start") {
        expected.push_back("");  // the tick that passes the start position is silent
      }
      expected.push_back("A1");
      expected.push_back("c");
      EXPECT_EQ(ticks, expected);
      f.ui().StopReplay->click();
    }
    // Picked again: the next start is a first start.
    app::FileListBox* list = f.ui().RecordList;
    list->setListIndex(-1);
    list->setListIndex(list->QListWidget::row(
        list->findItems(QStringLiteral("Records_W.txt"), Qt::MatchExactly).first()));
  }
}

// The hands button goes round both, right and left; with the right hand alone the program plays
// each step's bass as the step comes up, and the markers stay over the treble's buttons.
TEST_F(PracticeWindow, TheRightHandAloneHearsTheProgramPlayTheBass) {
  app::Form1& f =
      pickRecord({QStringLiteral("05/"), QStringLiteral("E /")},
                 {QStringLiteral("#BASS Bass_G-C-F_Alpine.txt"), QStringLiteral("1 -2")});
  ASSERT_TRUE(f.steps().row(0).step.bass);

  EXPECT_EQ(f.ui().PracticeHands->caption(), QStringLiteral("Both hands"));
  f.ui().PracticeHands->click();
  EXPECT_EQ(f.ui().PracticeHands->caption(), QStringLiteral("Right hand"));
  f.ui().PlayMode->click();
  f.ui().PlayMode->click();
  recorder->clear();
  f.ui().PlayStop->click();
  ASSERT_EQ(f.mode(), core::ProgramMode::Practice);
  EXPECT_TRUE(markerOver(f, 5));
  bool bassStruck = false;  // D2 on the bass channel (nibble 6)
  for (std::uint32_t w : recorder->words()) {
    if ((w & 0xFF) == 0x96 && ((w >> 8) & 0x7F) == 38) bassStruck = true;
  }
  EXPECT_TRUE(bassStruck);
  EXPECT_EQ(voiceNoteOns(), 0) << "the treble is the learner's to play";
  f.ui().StopReplay->click();
  f.ui().PracticeHands->click();
  EXPECT_EQ(f.ui().PracticeHands->caption(), QStringLiteral("Left hand"));
  f.ui().PracticeHands->click();
  EXPECT_EQ(f.ui().PracticeHands->caption(), QStringLiteral("Both hands"));
}
