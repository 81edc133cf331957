#include "app/keyboard/KeyboardPlay.h"

#include "app/Form1.h"
#include "app/Hints.h"
#include "app/board/NoteTableUi.h"
#include "app/editing/LiveRecording.h"
#include "app/keyboard/KeyboardPresenter.h"
#include "app/keyboard/MidiKeys.h"
#include "app/library/RecordListUi.h"
#include "app/playback/Playback.h"

namespace zondrel::app::keyboard {

KeyboardPresenter* buildKeyboard(core::Core& core, Form1& form, Controls& ui, QObject* parent) {
  KeyboardWidgets widgets{.window = &form,
                          .playButton = ui.VRMode,
                          .stopPicture = ui.StopReplay->picture(),
                          .caption = ui.Label28,
                          .bellows = ui.Label29,
                          .output = ui.Ausgabe,
                          .poll = ui.Online};
  // The other features, by their handlers, until they have presenters of their own.
  KeyboardNeeds needs;
  needs.layout = [&form] { return form.keyboardLayout(); };
  needs.stopPlayback = [&form] { playback::StopReplay_Click(form); };
  needs.endRecording = [&form, &ui] {
    if (form.mode() == core::ProgramMode::LiveRecording) editing::OnlineRecord_Click(form);
    ui.Recorder->stop();
  };
  needs.loadNoteTable = [&form] { board::LoadNoteTable(form); };
  needs.showPickedRecord = [&form] { library::ShowPickedRecord(form); };
  needs.clearComment = [&ui] { ui.ShowComment->setCaption(QString()); };
  needs.resetKeyColours = [&form] { board::ResetKeyColours(form); };
  needs.firstNoteSounded = [&form] { app::FirstNoteSounded(form); };
  needs.showChordHint = [&form] { app::ShowChordHint(form); };
  needs.enableStepTools = [&ui](bool enabled) {
    for (CommandButton* b : {ui.EditBreak, ui.EditMute, ui.AddInstrument}) b->setEnabled(enabled);
  };
  return new KeyboardPresenter(core, form, std::move(widgets), std::move(needs), parent);
}

void Keys_Click(Form1& form, int index) {
  form.presenters().keyboard->click(index);
}
void VRMode_Click(Form1& form) {
  form.presenters().keyboard->startPlay();
}
void ToggleKeyboardMode(Form1& form) {
  form.presenters().keyboard->toggle();
}
void Online_Timer(Form1& form) {
  form.presenters().keyboard->poll();
}
void KeysChanged(Form1& form) {
  form.presenters().keyboard->keysChanged();
}
void StartPracticeKeys(Form1& form) {
  form.presenters().keyboard->startPracticeKeys();
}
void StopPracticeKeys(Form1& form) {
  form.presenters().keyboard->stopPracticeKeys();
}
void KeyboardLayoutChanged(Form1& form) {
  form.presenters().keyboard->layoutChanged();
}
void RecordingChanged(Form1& form) {
  form.presenters().keyboard->recordingChanged();
}
void MidiMessageArrived(Form1& form, const std::vector<unsigned char>& message) {
  form.presenters().keyboard->midiKeys().arrived(message);
}
MidiKeys& midiKeys(Form1& form) {
  return form.presenters().keyboard->midiKeys();
}

}  // namespace zondrel::app::keyboard
