#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <array>
#include <memory>

#include "FakeWindow.h"
#include "app/Window.h"
#include "app/controls/CommandButton.h"
#include "app/controls/SimpleControls.h"
#include "app/keyboard/KeyboardPresenter.h"
#include "core/Core.h"
#include "midi/MidiSystem.h"
#include "midi/RecordingDevice.h"
#include "play/PollTable.h"

using namespace zondrel;
using core::ProgramMode;

namespace {

// A window of nothing but the board's buttons, keeping what the presenter asks of it.
class BoardOnly : public test::FakeWindow {
 public:
  BoardOnly() {
    for (auto*& b : buttons) b = new app::CommandButton(&root);
  }
  app::CommandButton* boardButton(int index) const override {
    return buttons.at(static_cast<std::size_t>(index));
  }

  QWidget root;
  std::array<app::CommandButton*, 68> buttons{};
};

// Keyboard play with no window of the program: the core over a seeded working folder sounding
// into a recording device, the presenter over plain widgets, the other features as a log.
class KeyboardPresenterTest : public testing::Test {
 protected:
  KeyboardPresenterTest() {
    auto d = std::make_unique<midi::RecordingDevice>();
    device = d.get();
    system = std::make_unique<midi::MidiSystem>(std::move(d));
    core::WorkFolder work(dir.path(), QStringLiteral(ZONDREL_SOURCE_DATA_DIR));
    EXPECT_TRUE(work.seed().isEmpty());
    program = std::make_unique<core::Core>(work, *system);
    core::AppState& s = program->state();
    s.dataFolder = QStringLiteral("Data/");
    s.txtExt = QStringLiteral(".txt");
    s.activeInstrument = 22;
    s.buttonNotes[0] = QStringLiteral(" 62");
    program->midi().Midi_Out_Open(midi::kMidiMapper);
    program->keyboardPlay().clock = [this] { return now; };

    app::keyboard::KeyboardNeeds needs;
    needs.layout = [] { return nullptr; };
    const auto log = [this](const char* what) { return [this, what] { asked.push_back(what); }; };
    needs.stopPlayback = log("stopPlayback");
    needs.endRecording = log("endRecording");
    needs.loadNoteTable = log("loadNoteTable");
    needs.showPickedRecord = log("showPickedRecord");
    needs.clearComment = log("clearComment");
    needs.resetKeyColours = log("resetKeyColours");
    needs.firstNoteSounded = log("firstNoteSounded");
    needs.showChordHint = log("showChordHint");
    needs.enableStepTools = [this](bool) { asked.push_back("enableStepTools"); };
    presenter = std::make_unique<app::keyboard::KeyboardPresenter>(
        *program, window,
        app::keyboard::KeyboardWidgets{&window.root, &playButton, QPixmap(), &caption, &bellows,
                                       &output, &poll},
        std::move(needs));
  }

  bool asked_for(const char* what) const {
    return std::find(asked.begin(), asked.end(), what) != asked.end();
  }
  bool sent(std::uint32_t word) const {
    const auto words = device->words();
    return std::find(words.begin(), words.end(), word) != words.end();
  }

  QTemporaryDir dir;
  midi::RecordingDevice* device = nullptr;
  std::unique_ptr<midi::MidiSystem> system;
  std::unique_ptr<core::Core> program;
  std::int64_t now = 1000;
  BoardOnly window;
  app::CommandButton playButton{&window.root};
  app::Label caption{&window.root};
  app::Label bellows{&window.root};
  app::Label output{&window.root};
  QTimer poll;
  std::vector<const char*> asked;
  std::unique_ptr<app::keyboard::KeyboardPresenter> presenter;
};

}  // namespace

// A key to its note-on, and ESC back to free play with the note table handed back.
TEST_F(KeyboardPresenterTest, AKeyHeldSoundsItsButtonAndEscapeLeavesKeyboardPlay) {
  playButton.click();
  EXPECT_EQ(program->mode(), ProgramMode::KeyboardPlay);
  EXPECT_TRUE(poll.isActive());
  EXPECT_EQ(window.buttons[0]->caption(), QStringLiteral("Y")) << "the key map's letters";

  device->clear();
  now += 10;
  program->keyState().press(play::kPollKeys[0]);
  presenter->keysChanged();
  EXPECT_TRUE(sent(0x00630091u | (62u << 8))) << "note 62 on channel 1";
  EXPECT_EQ(window.markers, std::vector<int>{0});
  EXPECT_EQ(bellows.caption(), QStringLiteral("<< F1/Space >>"));
  EXPECT_TRUE(asked_for("firstNoteSounded"));

  // ESC counts once the keys have been idle a while.
  program->keyState().release(play::kPollKeys[0]);
  now += 10;
  presenter->keysChanged();
  now += 500;
  program->keyState().press(play::vk::kEscape);
  presenter->keysChanged();
  EXPECT_EQ(program->mode(), ProgramMode::FreePlay);
  EXPECT_FALSE(poll.isActive());
  EXPECT_TRUE(asked_for("endRecording"));
  EXPECT_TRUE(asked_for("loadNoteTable"));
  EXPECT_FALSE(asked_for("showPickedRecord")) << "no record was picked";
  EXPECT_EQ(program->state().noteTableFile, QStringLiteral("Notes_G-C-F.txt"));
}

// In wait mode ESC stops playback, which ends wait mode; keyboard play does not start.
TEST_F(KeyboardPresenterTest, EscapeInWaitModeAsksPlaybackToStop) {
  program->setMode(ProgramMode::Practice);
  presenter->startPracticeKeys();
  now += 500;
  program->keyState().press(play::vk::kEscape);
  presenter->keysChanged();
  EXPECT_TRUE(asked_for("stopPlayback"));
  EXPECT_EQ(program->mode(), ProgramMode::Practice) << "playback's stop changes the mode";
}
