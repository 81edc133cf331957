#include "play/ui/MidiKeys.h"

#include "app/Form1.h"
#include "midi/MidiInput.h"
#include "midi/VoiceWords.h"
#include "play/MidiNoteInput.h"
#include "play/ui/ButtonClicks.h"
#include "play/ui/KeyboardPlay.h"

namespace zondrel::play::ui {

namespace {

// Often enough that a pulled plug is told at once, rarely enough to cost nothing.
constexpr int kWatchIntervalMs = 500;

ButtonNotes buttonNotes(const app::AppState& s) {
  ButtonNotes notes{};
  for (std::size_t b = 0; b < notes.size(); ++b) {
    bool ok = false;
    const int note = s.buttonNotes[b].trimmed().toInt(&ok);
    notes[b] = ok && note > 0 ? note : -1;
  }
  return notes;
}

bool keyboardPlayOn(const app::Form1& form) {
  return form.mode() == app::ProgramMode::KeyboardPlay ||
         form.mode() == app::ProgramMode::LiveRecording;
}

bool buildsSteps(const app::Form1& form) {
  return form.mode() == app::ProgramMode::Editor || form.mode() == app::ProgramMode::ChordTest;
}

QString noteText(int note) {
  return QStringLiteral("%1 (MIDI %2)").arg(QString::fromStdString(midiNoteName(note))).arg(note);
}

}  // namespace

MidiKeys::MidiKeys(app::Form1& form) : QObject(&form), form_(form) {
  watch_.setInterval(kWatchIntervalMs);
  connect(&watch_, &QTimer::timeout, this, [this] { watch(); });
}

MidiKeys::~MidiKeys() {
  // The library's thread ends here, before anything it posts to could go.
  input_.reset();
}

bool MidiKeys::open(const QString& name) {
  close();
  auto input = std::make_unique<midi::MidiInput>(
      name.toStdString(), [this](std::vector<unsigned char> message) {
        QMetaObject::invokeMethod(
            this, [this, message = std::move(message)] { receive(message); }, Qt::QueuedConnection);
      });
  if (!input->isOpen()) {
    form_.notify(form_.text("midiin.unavailable", QStringLiteral("MIDI input \"%1\": %2."))
                     .arg(name, QString::fromStdString(input->problem())));
    if (changed_) changed_();
    return false;
  }
  input_ = std::move(input);
  watch_.start();
  if (changed_) changed_();
  return true;
}

void MidiKeys::close() {
  watch_.stop();
  if (!input_) return;
  input_.reset();
  releaseAll();
  if (changed_) changed_();
}

QString MidiKeys::portName() const {
  return input_ ? QString::fromStdString(input_->portName()) : QString();
}

void MidiKeys::watch() {
  if (!input_ || input_->stillThere()) return;
  const QString problem = QString::fromStdString(input_->problem());
  watch_.stop();
  input_.reset();
  releaseAll();
  form_.notify(
      form_.text("midiin.stopped", QStringLiteral("MIDI input stopped: %1.")).arg(problem));
  if (changed_) changed_();
}

void MidiKeys::receive(const std::vector<unsigned char>& message) {
  // Messages posted before the input closed are dropped.
  if (!input_) return;
  const KeyState& keys = form_.keyState();
  const bool keysPush = keys.isDown(vk::kF1) || keys.isDown(vk::kSpace);
  const MidiNoteEvent e = form_.midiNotes().receive(message, buttonNotes(form_.state()), keysPush);
  switch (e.kind) {
    case MidiNoteEvent::Kind::Press:
      press(e.button, e.note);
      break;
    case MidiNoteEvent::Kind::Release:
      release(e.button, e.note);
      break;
    case MidiNoteEvent::Kind::NoButton:
      form_.notify(form_.text("midiin.nobutton", QStringLiteral("No button plays %1."))
                       .arg(noteText(e.note)));
      break;
    case MidiNoteEvent::Kind::OtherSide:
      form_.notify((e.push
                        ? form_.text("midiin.notonpush",
                                     QStringLiteral("No button plays %1 while the bellows push."))
                        : form_.text("midiin.notonpull",
                                     QStringLiteral("No button plays %1 while the bellows pull.")))
                       .arg(noteText(e.note)));
      break;
    case MidiNoteEvent::Kind::None:
      break;
  }
}

void MidiKeys::press(int button, int note) {
  if (keyboardPlayOn(form_)) {
    KeysChanged(form_);
  } else if (buildsSteps(form_)) {
    Keys_Click(form_, button);
  } else {
    app::AppState& s = form_.state();
    if (form_.ui().SoundOnOff->value()) form_.voices().playnote(0, note, s.activeInstrument);
    form_.Keys(button)->setBackColor(s.highlightColour);
  }
}

void MidiKeys::release(int button, int note) {
  if (keyboardPlayOn(form_)) {
    KeysChanged(form_);
  } else if (!buildsSteps(form_)) {
    form_.voices().noteOff(0, note);
    form_.Keys(button)->setBackColor(form_.state().keyColour);
  }
}

void MidiKeys::releaseAll() {
  const std::vector<int> held = form_.midiNotes().releaseAll();
  if (held.empty()) return;
  if (keyboardPlayOn(form_)) {
    KeysChanged(form_);
    return;
  }
  if (buildsSteps(form_)) return;
  for (int button : held) {
    form_.voices().noteOff(
        0, form_.state().buttonNotes[static_cast<std::size_t>(button)].trimmed().toInt());
    form_.Keys(button)->setBackColor(form_.state().keyColour);
  }
}

MidiKeys& midiKeys(app::Form1& form) {
  if (auto* keys = form.findChild<MidiKeys*>(QString(), Qt::FindDirectChildrenOnly)) return *keys;
  return *new MidiKeys(form);
}

}  // namespace zondrel::play::ui
