#include <QFile>
#include <QTest>

#include "FormFixture.h"
#include "app/ModeViews.h"
#include "app/keyboard/KeyboardPresenter.h"

using namespace zondrel;
using core::ProgramMode;

namespace {

class ProgramModeView : public test::FormFixture {
 protected:
  void click(const char* name) { test::named<app::CommandButton>(*form, name)->click(); }
  // Enters the mode the way a user does today, through the window's handlers.
  void enter(ProgramMode mode) {
    switch (mode) {
      case ProgramMode::FreePlay:
        click("VRMode");
        form->presenters().keyboard->toggle();
        return;
      case ProgramMode::KeyboardPlay:
        click("VRMode");
        return;
      case ProgramMode::LiveRecording:
        click("VRMode");
        click("OnlineRecord");
        return;
      case ProgramMode::Playback:
      case ProgramMode::Practice: {
        pickFile(form->ui().RecordList, QStringLiteral("Records_Example.txt"));
        if (mode == ProgramMode::Practice) {
          click("PlayMode");
          click("PlayMode");
        }
        click("PlayStop");
        return;
      }
      case ProgramMode::Editor:
        click("Record");
        return;
      case ProgramMode::ChordTest:
        click("Record");
        QTest::mouseClick(form->Keys(1), Qt::LeftButton);
        click("NextRecord");
        click("TestAccords");
        return;
    }
  }
};

}  // namespace

// The view of each mode is what today's handlers leave on screen when the mode is entered.
TEST_F(ProgramModeView, EachModeShowsHidesAndEnablesWhatItsHandlersDo) {
  for (const ProgramMode mode :
       {ProgramMode::FreePlay, ProgramMode::KeyboardPlay, ProgramMode::LiveRecording,
        ProgramMode::Playback, ProgramMode::Editor, ProgramMode::ChordTest,
        ProgramMode::Practice}) {
    SetUp();
    const QString record = work->path(QStringLiteral("Records/Records_Example.txt"));
    QFile::remove(record);
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(ZONDREL_TEST_FIXTURES "/records/good/Records_Example.txt"), record));
    app::Form1& f = start();
    enter(mode);
    const app::ModeView view = app::viewOf(mode);
    const int m = static_cast<int>(mode);
    const auto name = [](const QWidget* w) { return w->objectName().toStdString(); };
    for (auto c : view.shown) EXPECT_FALSE(c(f.ui())->isHidden()) << m << " " << name(c(f.ui()));
    for (auto c : view.hidden) EXPECT_TRUE(c(f.ui())->isHidden()) << m << " " << name(c(f.ui()));
    for (auto c : view.enabled) EXPECT_TRUE(c(f.ui())->isEnabled()) << m << " " << name(c(f.ui()));
    for (auto c : view.disabled)
      EXPECT_FALSE(c(f.ui())->isEnabled()) << m << " " << name(c(f.ui()));
    if (!view.caption.empty()) {
      EXPECT_EQ(f.ui().Infos->caption().toStdString(), view.caption) << m;
    }
  }
}

TEST(ProgramMode, NoModeShowsAndHidesOneControl) {
  for (const ProgramMode mode :
       {ProgramMode::FreePlay, ProgramMode::KeyboardPlay, ProgramMode::LiveRecording,
        ProgramMode::Playback, ProgramMode::Editor, ProgramMode::ChordTest,
        ProgramMode::Practice}) {
    const app::ModeView v = app::viewOf(mode);
    EXPECT_FALSE(v.shown.empty() && v.hidden.empty() && v.disabled.empty())
        << static_cast<int>(mode);
    // A control is never both shown and hidden by one mode.
    for (auto s : v.shown)
      for (auto h : v.hidden) EXPECT_NE(s, h) << static_cast<int>(mode);
  }
}

// Keyboard play and live recording hold the mode while they run, so the rules that ask for it
// (played keys kept from the widgets, mouse clicks on the buttons ignored) follow it exactly.
TEST_F(ProgramModeView, KeyboardPlayAndRecordingHoldTheModeWhileTheyRun) {
  app::Form1& f = start();
  EXPECT_EQ(f.mode(), ProgramMode::FreePlay);
  const std::pair<const char*, ProgramMode> steps[] = {
      {"VRMode", ProgramMode::KeyboardPlay},       {"OnlineRecord", ProgramMode::LiveRecording},
      {"OnlineRecord", ProgramMode::KeyboardPlay}, {"OnlineRecord", ProgramMode::LiveRecording},
      {"VRMode", ProgramMode::LiveRecording},
  };
  for (const auto& [name, after] : steps) {
    click(name);
    EXPECT_EQ(f.mode(), after) << name;
  }
  f.presenters().keyboard->toggle();  // what Escape does, here while recording
  EXPECT_EQ(f.mode(), ProgramMode::FreePlay);
  EXPECT_FALSE(f.ui().Recorder->isActive());
  EXPECT_FALSE(f.ui().Online->isActive());
}
