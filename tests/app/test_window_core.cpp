#include "FormFixture.h"

using namespace zondrel;
using core::NoticeTopic;
using core::ProgramMode;

namespace {

class WindowOverCore : public test::FormFixture {};

}  // namespace

// A mode set on the core, by whichever rule, puts its view on the window; a resume leaves the
// window as the caller put it.
TEST_F(WindowOverCore, FollowsTheCoresModeAndNotices) {
  app::Form1& f = start();
  ASSERT_EQ(&f.core(), core.get());
  core->setMode(ProgramMode::Editor);
  EXPECT_EQ(f.mode(), ProgramMode::Editor);
  EXPECT_FALSE(f.ui().EditBox->isHidden());
  EXPECT_TRUE(f.ui().RecordList->isHidden());
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("EDIT"));

  core->resumeMode(ProgramMode::FreePlay);
  EXPECT_EQ(f.mode(), ProgramMode::FreePlay);
  EXPECT_FALSE(f.ui().EditBox->isHidden()) << "a resume changes no control";

  app::Label* board = f.ui().StatusNotice;
  core->notify(QStringLiteral("table missing"), NoticeTopic::NoteTable);
  EXPECT_TRUE(board->isVisible());
  EXPECT_EQ(board->caption(), QStringLiteral("table missing"));
  f.resolveNotice(NoticeTopic::NoteTable);
  EXPECT_FALSE(board->isVisible()) << "the notice keeps its topic";
}

// The core outlives the window: what the window hung on the core's chords goes with it.
TEST_F(WindowOverCore, ChordListenersEndWithTheWindow) {
  app::Form1& f = start();
  int heard = 0;
  f.onChordPlayed([&heard](const play::PlayedChord&) { ++heard; });
  f.chordPlayed(play::PlayedChord::of({5}));
  EXPECT_EQ(heard, 1);
  form.reset();
  core->playChord(play::PlayedChord::of({5}));
  EXPECT_EQ(heard, 1);
}
