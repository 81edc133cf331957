#include "play/ui/KeyboardPlay.h"

#include "accordion/Grid.h"
#include "accordion/ui/NoteTableUi.h"
#include "app/Form1.h"
#include "play/KeyMap.h"
#include "play/PollTable.h"
#include "text/TextFile.h"

namespace zondrel::play::ui {

namespace {

const QString kKeyboard = QStringLiteral("KEYBOARD");
constexpr int kMaxChordCode = 100;
constexpr int kIdleReset = 100;
constexpr int kIdleWrap = 2000;
constexpr int kPushMarkerShift = 183;
constexpr int kMarkerOffset = 3;
constexpr int kHeldSlots = 20;
constexpr int kClearedSlots = 8;

void showKeyLetters(app::Form1& form) {
  const QString relative =
      form.state().dataFolder + QStringLiteral("vrkeyboard") + form.state().txtExt;
  QString error;
  const auto lines = app::readTextLines(form.work().path(relative), &error);
  const KeyMapResult map = lines ? parseKeyMap(*lines) : KeyMapResult{std::nullopt, error};
  if (!map.captions) {
    form.notify(QStringLiteral("Key map %1: %2; the buttons keep their note names.")
                    .arg(relative, map.problem),
                app::NoticeTopic::KeyMap);
    return;
  }
  form.resolveNotice(app::NoticeTopic::KeyMap);
  for (int i = 0; i < accordion::kButtonCount; ++i) {
    form.Keys(i)->setCaption((*map.captions)[static_cast<std::size_t>(i)]);
  }
}

void enterKeyboardPlay(app::Form1& form) {
  app::AppState& s = form.state();
  // Notes clicked with the mouse would otherwise sound on under the keyboard's chords until the
  // keyboard has been idle for a second.
  form.midi().ResetMidi();
  form.setModeCaption(kKeyboard);
  form.ui().Label28->setCaption(QStringLiteral("< Press ESC to stop >"));
  form.ui().Online->start();
  form.ui().VRMode->setPicture(form.ui().StopReplay->picture());
  form.setShown({form.ui().RecordList, form.ui().PlayMode, form.ui().Record, form.ui().CancelRec,
                 form.ui().PlayStop, form.ui().Label6, form.ui().Label5, form.ui().Label8,
                 form.ui().Label9, form.ui().Label12, form.ui().ZahlenSchirm, form.ui().NotenSchirm,
                 form.ui().RecordLession, form.ui().Label3},
                false);
  s.idlePolls = -10;
  for (int i = 0; i < accordion::kButtonCount; ++i) {
    s.noteCaptions[static_cast<std::size_t>(i)] = form.Keys(i)->caption();
  }
  showKeyLetters(form);
}

void leaveKeyboardPlay(app::Form1& form) {
  app::AppState& s = form.state();
  // A recording ends with keyboard play, through its own stop.
  if (form.ui().Recorder->isActive()) {
    form.ui().OnlineRecord->click();
  }
  form.midi().ResetMidi();
  form.ui().Ausgabe->setCaption(QString());
  form.ui().Label29->setCaption(QStringLiteral(" "));
  form.setModeCaption(QStringLiteral("FREE PLAY"));
  form.ui().Label28->setCaption(QStringLiteral("Keyboard"));
  form.ui().Online->stop();
  app::CommandButton* vrMode = form.ui().VRMode;
  vrMode->setPicture(vrMode->disabledPicture());
  form.setShown({form.ui().RecordList, form.ui().PlayMode, form.ui().Record, form.ui().PlayStop},
                true);
  form.setShown({form.ui().OnlineRecord, form.ui().RecordMe}, false);
  form.ui().Recorder->stop();
  form.ui().EditBox->hide();
  form.setShown({form.ui().NoteList, form.ui().Label6, form.ui().Label5, form.ui().Label8,
                 form.ui().RecordLession, form.ui().Label3},
                true);
  s.noteTableFile = QStringLiteral("Notes_G-C-F") + s.txtExt;
  accordion::ui::LoadNoteTable(form);
  s.idlePolls = 0;
}

bool keyboardPlayOn(app::Form1& form) {
  // While recording the mode caption blinks instead of reading "KEYBOARD"; the poll runs on.
  return form.ui().Online->isActive();
}

}  // namespace

void VRMode_Click(app::Form1& form) {
  if (keyboardPlayOn(form)) return;
  form.setShown({form.ui().OnlineRecord, form.ui().RecordMe}, true);
  ToggleKeyboardMode(form);
  // Forget a press of the first key that happened before keyboard play began.
  for (int i = 0; i < 100; ++i) form.keyState().GetAsyncKeyState(kPollKeys[0]);
  form.ui().ShowComment->setCaption(QString());
  form.ui().KillFile->hide();
}

void ToggleKeyboardMode(app::Form1& form) {
  form.ui().Label2->setCaption(QString());
  for (int m = 1; m <= 4; ++m) form.Acco2(m)->hide();
  if (keyboardPlayOn(form)) {
    leaveKeyboardPlay(form);
  } else {
    enterKeyboardPlay(form);
  }
}

void Online_Timer(app::Form1& form) {
  app::AppState& s = form.state();
  KeyState& keys = form.keyState();
  midi::MidiOut& out = form.midi();
  QTimer* online = form.ui().Online;
  if (online->interval() != s.pollInterval) online->setInterval(s.pollInterval);

  for (int n = 0; n <= kClearedSlots; ++n) s.heldButtons[static_cast<std::size_t>(n)] = -1;
  int code = -1;
  bool push = false;  // the bellows direction: pull unless F1 or Space is held
  int held = 0;
  for (int b = 0; b < static_cast<int>(kPollKeys.size()); ++b) {
    if (keys.GetAsyncKeyState(kPollKeys[static_cast<std::size_t>(b)]) == 0) continue;
    if (held == kHeldSlots) continue;  // more keys than slots: the rest are not counted
    ++held;
    s.heldButtons[static_cast<std::size_t>(held)] = b;
    code += b + 1;
  }
  s.chordCode = code;
  if (held > 0) s.idlePolls = 0;

  const bool f1 = keys.GetAsyncKeyState(vk::kF1) != 0;
  const bool space = keys.GetAsyncKeyState(vk::kSpace) != 0;
  push = f1 || space;
  const QString direction =
      push ? QStringLiteral(">> F1/Space <<") : QStringLiteral("<< F1/Space >>");
  app::Label* indicator = form.ui().Label29;
  if (indicator->caption() != direction) indicator->setCaption(direction);
  const bool escape = keys.GetAsyncKeyState(vk::kEscape) != 0;
  if (s.idlePolls > 1 && escape) {
    ToggleKeyboardMode(form);
    return;
  }
  s.idlePolls = static_cast<std::int16_t>(s.idlePolls + 1);
  if (s.idlePolls > kIdleWrap) s.idlePolls = 0;
  if (s.idlePolls == kIdleReset && held == 0) out.ResetMidi();
  if (s.chordCode > kMaxChordCode || s.chordCode == s.lastChordCode) return;
  s.lastChordCode = s.chordCode;
  s.chordPush = push;

  std::array<std::optional<int>, midi::kVoiceCount> chord{};
  for (int n = 1; n <= midi::kVoiceCount; ++n) {
    const int button = s.heldButtons[static_cast<std::size_t>(n)];
    if (button == -1) continue;
    const int sounding = button + (push ? accordion::kGroupSize : 0);
    chord[static_cast<std::size_t>(n - 1)] =
        s.buttonNotes[static_cast<std::size_t>(sounding)].trimmed().toInt();
  }
  form.ui().Ausgabe->setCaption(QString());
  form.voices().changeKeyboardChord(chord, s.activeInstrument, form.ui().SoundOnOff->value());
  for (int m = 1; m <= 4; ++m) {
    app::Label* marker = form.Acco2(m);
    marker->hide();
    const int button = s.heldButtons[static_cast<std::size_t>(m)];
    if (button == -1) continue;
    const app::CommandButton* key = form.Keys(button);
    marker->move(key->x() - kMarkerOffset + (push ? kPushMarkerShift : 0),
                 key->y() - kMarkerOffset);
    marker->setCaption(form.Keys(button + (push ? accordion::kGroupSize : 0))->caption());
    marker->show();
    marker->raise();
  }
}

}  // namespace zondrel::play::ui
