#include "app/keyboard/ButtonClicks.h"

#include "accordion/Grid.h"
#include "app/Form1.h"
#include "app/Hints.h"
#include "app/board/NoteTableUi.h"
#include "play/PlayedChord.h"
#include "records/StepModel.h"

namespace zondrel::app::keyboard {

// The rules this part of the window shows, by their own names.
using namespace zondrel::play;

namespace {

constexpr int kMaxMarkedKeys = 4;

// The buttons marked by clicks: the chord the mouse holds.
PlayedChord markedChord(app::Form1& form) {
  std::vector<int> marked;
  for (int b = 0; b < accordion::kButtonCount; ++b) {
    if (form.Keys(b)->backColor() == form.state().highlightColour) marked.push_back(b);
  }
  return PlayedChord::of(std::move(marked));
}

void resetMarks(app::Form1& form) {
  board::ResetKeyColours(form);
  form.steps().clearPending();
  form.state().markedKeys = 0;
  form.midi().ResetMidi();
}

}  // namespace

void Keys_Click(app::Form1& form, int i) {
  core::AppState& s = form.state();
  const auto slot = static_cast<std::size_t>(i);
  if (form.mode() != core::ProgramMode::KeyboardPlay) {
    // The chord test runs inside the editor: clicks go on building the step.
    if (form.mode() == core::ProgramMode::Editor || form.mode() == core::ProgramMode::ChordTest) {
      form.core().editorFlow().press(i);
    }
    app::CommandButton* key = form.Keys(i);
    if (key->backColor() == s.highlightColour) {
      resetMarks(form);
    } else {
      const int note = s.buttonNotes[slot].trimmed().toInt();
      if (form.ui().SoundOnOff->value()) form.voices().playnote(0, note, s.activeInstrument);
      app::FirstNoteSounded(form);
      if (s.markedKeys >= kMaxMarkedKeys) {
        resetMarks(form);
      } else if (key->backColor() == s.keyColour) {
        key->setBackColor(s.highlightColour);
        s.markedKeys += 1;
      }
    }
  }
  if (form.mode() == core::ProgramMode::Practice) form.chordPlayed(markedChord(form));
  app::ShowChordHint(form);
  const bool stepEmpty = form.steps().pending().display.isEmpty();
  for (app::CommandButton* b : {form.ui().EditBreak, form.ui().EditMute, form.ui().AddInstrument}) {
    b->setEnabled(stepEmpty);
  }
}

}  // namespace zondrel::app::keyboard
