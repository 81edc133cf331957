#include "app/keyboard/MidiKeys.h"

#include "app/Form1.h"
#include "app/keyboard/ButtonClicks.h"
#include "app/keyboard/KeyboardPlay.h"
#include "midi/MidiInput.h"
#include "midi/VoiceWords.h"
#include "play/MidiNoteInput.h"
#include "play/PollSchedule.h"

namespace zondrel::app::keyboard {

// The rules this part of the window shows, by their own names.
using namespace zondrel::play;

namespace {

// Often enough that a pulled plug is told at once, rarely enough to cost nothing.
constexpr int kWatchIntervalMs = 500;

bool keyboardPlayOn(core::ProgramMode mode) {
  return mode == core::ProgramMode::KeyboardPlay || mode == core::ProgramMode::LiveRecording;
}

bool buildsSteps(core::ProgramMode mode) {
  return mode == core::ProgramMode::Editor || mode == core::ProgramMode::ChordTest;
}

QString noteText(int note) {
  return QStringLiteral("%1 (MIDI %2)").arg(QString::fromStdString(midiNoteName(note))).arg(note);
}

// Why the input could not be opened or stopped, in the language of the window.
QString reasonText(const app::Form1& form, const midi::InputProblem& problem) {
  const QString reason = form.text(problem.key(), QString::fromUtf8(problem.english()));
  return reason.contains(QStringLiteral("%1")) ? reason.arg(QString::fromStdString(problem.subject))
                                               : reason;
}

// A note no button plays: a flood of them must not flood the terminal.
void tellUnplayable(app::Form1& form, const MidiNoteEvent& e, const QString& message) {
  if (midiKeys(form).unplayable().take(e, steadyMs())) {
    form.notify(message, core::NoticeTopic::MidiInput);
  } else {
    form.showNotice(message, core::NoticeTopic::MidiInput);
  }
}

void press(app::Form1& form, int button, int note) {
  if (keyboardPlayOn(form.mode())) {
    KeysChanged(form);
  } else if (buildsSteps(form.mode())) {
    Keys_Click(form, button);
  } else {
    core::AppState& s = form.state();
    if (form.ui().SoundOnOff->value()) form.voices().playnote(0, note, s.activeInstrument);
    form.Keys(button)->setBackColor(s.highlightColour);
  }
}

void release(app::Form1& form, int button, int note) {
  if (keyboardPlayOn(form.mode())) {
    KeysChanged(form);
  } else if (!buildsSteps(form.mode())) {
    form.voices().noteOff(0, note);
    form.Keys(button)->setBackColor(form.state().keyColour);
  }
}

}  // namespace

void MidiMessageArrived(app::Form1& form, const std::vector<unsigned char>& message) {
  const MidiNoteEvent e = form.keyboardFlow().midiMessage(message);
  switch (e.kind) {
    case MidiNoteEvent::Kind::Press:
      press(form, e.button, e.note);
      break;
    case MidiNoteEvent::Kind::Release:
      release(form, e.button, e.note);
      break;
    case MidiNoteEvent::Kind::NoButton:
      tellUnplayable(form, e,
                     form.text("midiin.nobutton", QStringLiteral("No button plays %1."))
                         .arg(noteText(e.note)));
      break;
    case MidiNoteEvent::Kind::OtherSide:
      tellUnplayable(
          form, e,
          (e.push ? form.text("midiin.notonpush",
                              QStringLiteral("No button plays %1 while the bellows push."))
                  : form.text("midiin.notonpull",
                              QStringLiteral("No button plays %1 while the bellows pull.")))
              .arg(noteText(e.note)));
      break;
    case MidiNoteEvent::Kind::None:
      break;
  }
}

void ReleaseMidiButtons(app::Form1& form) {
  const std::vector<int> held = form.midiNotes().releaseAll();
  if (held.empty()) return;
  if (keyboardPlayOn(form.mode())) {
    KeysChanged(form);
    return;
  }
  if (buildsSteps(form.mode())) return;
  for (int button : held) {
    form.voices().noteOff(0, form.keyboardFlow().noteOf(button));
    form.Keys(button)->setBackColor(form.state().keyColour);
  }
}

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
  auto input = std::make_unique<midi::MidiInput>(name.toStdString(),
                                                 [this](std::vector<unsigned char> message) {
                                                   QMetaObject::invokeMethod(
                                                       this,
                                                       [this, message = std::move(message)] {
                                                         // Messages posted before the input closed
                                                         // are dropped.
                                                         if (input_)
                                                           MidiMessageArrived(form_, message);
                                                       },
                                                       Qt::QueuedConnection);
                                                 });
  if (!input->isOpen()) {
    form_.notify(form_.text("midiin.unavailable", QStringLiteral("MIDI input \"%1\": %2."))
                     .arg(name, reasonText(form_, input->problem())),
                 core::NoticeTopic::MidiInput);
    if (changed_) changed_();
    return false;
  }
  input_ = std::move(input);
  form_.resolveNotice(core::NoticeTopic::MidiInput);
  watch_.start();
  if (changed_) changed_();
  return true;
}

void MidiKeys::close() {
  watch_.stop();
  if (!input_) return;
  input_.reset();
  ReleaseMidiButtons(form_);
  if (changed_) changed_();
}

QString MidiKeys::portName() const {
  return input_ ? QString::fromStdString(input_->portName()) : QString();
}

void MidiKeys::watch() {
  if (!input_ || input_->stillThere()) return;
  const QString problem = reasonText(form_, input_->problem());
  watch_.stop();
  input_.reset();
  ReleaseMidiButtons(form_);
  form_.notify(form_.text("midiin.stopped", QStringLiteral("MIDI input stopped: %1.")).arg(problem),
               core::NoticeTopic::MidiInput);
  if (changed_) changed_();
}

MidiKeys& midiKeys(app::Form1& form) {
  if (auto* keys = form.findChild<MidiKeys*>(QString(), Qt::FindDirectChildrenOnly)) return *keys;
  return *new MidiKeys(form);
}

}  // namespace zondrel::app::keyboard
