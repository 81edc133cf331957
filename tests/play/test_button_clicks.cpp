/*
 * Drives the form's 68 button widgets with mouse clicks and reads the recorded MIDI words and
 * device events, the highlight colour and the marked-key count. In free play a click sounds the
 * button's note on channel one and marks it; a fifth mark, or a click on a marked button, clears
 * all marks and resets the output. Keyboard play ignores clicks, sound off keeps the mark but
 * sends nothing, and in the editor clicks build the pending step that three captions show and
 * NextRecord stores.
 */
#include <QTest>

#include "FormFixture.h"
#include "records/StepModel.h"

using namespace zondrel;
using Kind = midi::RecordingDevice::Kind;

namespace {

class ButtonClicks : public test::FormFixture {
 protected:
  void click(int i) { QTest::mouseClick(form->Keys(i), Qt::LeftButton); }
  // A button counts as marked when its back colour equals the highlight colour in the form state.
  bool marked(int i) const { return form->Keys(i)->backColor() == form->state().highlightColour; }
  int markedCount() const {
    int n = 0;
    for (int i = 0; i < 68; ++i) n += marked(i);
    return n;
  }
  // A reset shows as a Close immediately followed by an Open; from skips events recorded before
  // the action under test.
  bool resetSince(std::size_t from) const {
    for (std::size_t k = from; k + 1 < recorder->events.size(); ++k) {
      if (recorder->events[k].kind == Kind::Close && recorder->events[k + 1].kind == Kind::Open)
        return true;
    }
    return false;
  }
  // The three step buttons are disabled while a step is being built and enabled again once it is
  // cleared.
  bool stepButtonsEnabled() const {
    return form->ui().EditBreak->isEnabled() && form->ui().EditMute->isEnabled() &&
           form->ui().AddInstrument->isEnabled();
  }
};

}  // namespace

TEST_F(ButtonClicks, AClickSoundsTheButtonsNoteOnChannelOneAndMarksIt) {
  start();
  recorder->clear();
  click(1);  // G-C-F: button 1 is F, note 53
  // Note 53 (0x35) goes out in the same three words as playnote on nibble 1 with program 21.
  EXPECT_EQ(recorder->words(), (std::vector<std::uint32_t>{0x00010181, 0x000015C1, 0x00633591}));
  EXPECT_TRUE(marked(1));
  EXPECT_EQ(form->state().markedKeys, 1);
}

TEST_F(ButtonClicks, FourMarkedThenAFifthStartsItThenClearsEverything) {
  start();
  for (int i : {0, 1, 2, 3}) click(i);
  EXPECT_EQ(markedCount(), 4);
  recorder->clear();
  click(4);
  // The fifth note starts, then the marks and all sound go.
  ASSERT_GE(recorder->events.size(), 5u);
  // Events 0 and 1 are the note-off and program change, so the note-on is at index 2 and the reset
  // is searched from index 3.
  EXPECT_EQ(recorder->events[2].word, 0x00633791u);  // button 4: G, note 55
  EXPECT_TRUE(resetSince(3));
  EXPECT_EQ(markedCount(), 0);
  EXPECT_EQ(form->state().markedKeys, 0);
}

TEST_F(ButtonClicks, AClickOnAMarkedButtonOnlyClears) {
  start();
  click(5);
  click(6);
  recorder->clear();
  click(5);
  // Only the reset's close and open are recorded.
  EXPECT_TRUE(recorder->words().empty()) << "no note is started";
  EXPECT_TRUE(resetSince(0));
  EXPECT_EQ(markedCount(), 0);
}

TEST_F(ButtonClicks, IgnoredInKeyboardPlayAndSilentWithSoundOff) {
  start();
  form->setMode(core::ProgramMode::KeyboardPlay);
  recorder->clear();
  click(7);
  EXPECT_TRUE(recorder->events.empty());
  EXPECT_EQ(markedCount(), 0);

  form->setMode(core::ProgramMode::FreePlay);
  form->ui().SoundOnOff->setValue(false);
  recorder->clear();
  click(7);
  EXPECT_TRUE(recorder->words().empty());
  EXPECT_TRUE(marked(7));
}

TEST_F(ButtonClicks, InTheEditorClicksBuildTheStepUnderConstruction) {
  start();
  form->setMode(core::ProgramMode::Editor);
  EXPECT_TRUE(stepButtonsEnabled());
  for (int i : {5, 12, 30}) click(i);
  const auto& names = form->state().noteNames;
  // EditorTMP3 holds two-digit button numbers each followed by a slash, EditorTMP2 the note names
  // with slashes, EditorTMP the names with spaces.
  EXPECT_EQ(form->ui().EditorTMP3->caption(), QStringLiteral("05/12/30/"));
  EXPECT_EQ(form->ui().EditorTMP2->caption(),
            names[5] + u'/' + names[12] + u'/' + names[30] + u'/');
  EXPECT_EQ(form->ui().EditorTMP->caption(), names[5] + u' ' + names[12] + u' ' + names[30] + u' ');
  EXPECT_FALSE(stepButtonsEnabled());

  click(67);
  // Button 67 is the fourth voice.
  click(0);  // the fifth voice is appended, then the whole step goes
  EXPECT_EQ(form->ui().EditorTMP3->caption(), QString());
  EXPECT_TRUE(stepButtonsEnabled());
}

// The step under construction lives in the step model; the three captions only show it, so what
// a store takes is what the clicks built, whatever a caption says.
TEST_F(ButtonClicks, TheEditorStepIsTheModelsPendingStepAndTheCaptionsShowIt) {
  start();
  form->ui().Record->click();
  for (int i : {5, 12}) click(i);
  const records::PendingStep& pending = form->steps().pending();
  EXPECT_EQ(pending.buttons, QStringLiteral("05/12/"));
  EXPECT_EQ(pending.marked, (std::vector<int>{5, 12}));
  EXPECT_EQ(form->ui().EditorTMP->caption(), pending.display);
  EXPECT_EQ(form->ui().EditorTMP2->caption(), pending.notes);
  EXPECT_EQ(form->ui().EditorTMP3->caption(), pending.buttons);

  // Overwriting a caption changes nothing stored, because NextRecord takes the step from the
  // model.
  form->ui().EditorTMP3->setCaption(QStringLiteral("66/"));
  form->ui().NextRecord->click();
  ASSERT_EQ(form->steps().count(), 1);
  EXPECT_EQ(form->steps().row(0).step.columns.buttons, QStringLiteral("05/12/"));
  EXPECT_EQ(form->ui().EditorTMP3->caption(), QString());
}
