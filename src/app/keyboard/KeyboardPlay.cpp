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

namespace {

KeyboardNeeds needsOf(Form1& form, Controls& ui) {
  KeyboardNeeds n;
  n.layout = [&form] { return form.keyboardLayout(); };
  n.stopPlayback = [&form] { playback::StopReplay_Click(form); };
  n.endRecording = [&form, &ui] {
    if (form.mode() == core::ProgramMode::LiveRecording) editing::OnlineRecord_Click(form);
    ui.Recorder->stop();
  };
  n.loadNoteTable = [&form] { board::LoadNoteTable(form); };
  n.showPickedRecord = [&form] { library::ShowPickedRecord(form); };
  n.clearComment = [&ui] { ui.ShowComment->setCaption(QString()); };
  n.resetKeyColours = [&form] { board::ResetKeyColours(form); };
  n.firstNoteSounded = [&form] { app::FirstNoteSounded(form); };
  n.showChordHint = [&form] { app::ShowChordHint(form); };
  n.enableStepTools = [&ui](bool enabled) {
    for (CommandButton* b : {ui.EditBreak, ui.EditMute, ui.AddInstrument}) b->setEnabled(enabled);
  };
  return n;
}

KeyboardPresenter& presenter(Form1& form) {
  return *form.presenters().keyboard;
}

}  // namespace

KeyboardPresenter* buildKeyboard(core::Core& core, Form1& form, Controls& ui, QObject* parent) {
  KeyboardWidgets widgets{.window = &form,
                          .playButton = ui.VRMode,
                          .stopPicture = ui.StopReplay->picture(),
                          .caption = ui.Label28,
                          .bellows = ui.Label29,
                          .output = ui.Ausgabe,
                          .poll = ui.Online};
  return new KeyboardPresenter(core, form, std::move(widgets), needsOf(form, ui), parent);
}

void Keys_Click(Form1& form, int index) {
  presenter(form).click(index);
}
void VRMode_Click(Form1& form) {
  presenter(form).startPlay();
}
void ToggleKeyboardMode(Form1& form) {
  presenter(form).toggle();
}
void Online_Timer(Form1& form) {
  presenter(form).poll();
}
void KeysChanged(Form1& form) {
  presenter(form).keysChanged();
}
void StartPracticeKeys(Form1& form) {
  presenter(form).startPracticeKeys();
}
void StopPracticeKeys(Form1& form) {
  presenter(form).stopPracticeKeys();
}
void KeyboardLayoutChanged(Form1& form) {
  presenter(form).layoutChanged();
}
void RecordingChanged(Form1& form) {
  presenter(form).recordingChanged();
}
void MidiMessageArrived(Form1& form, const std::vector<unsigned char>& message) {
  presenter(form).midiKeys().arrived(message);
}
MidiKeys& midiKeys(Form1& form) {
  return presenter(form).midiKeys();
}

}  // namespace zondrel::app::keyboard
