#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "play/MidiNoteInput.h"

namespace zondrel::app {
class Form1;
}
namespace zondrel::midi {
class MidiInput;
}

namespace zondrel::app::keyboard {

// The rules this part of the window shows, by their own names.
using namespace zondrel::play;

// The window's MIDI input. Messages come on the MIDI library's thread and are posted to the
// window's thread; there each note presses or releases the button form.midiNotes() chooses.
// In keyboard play the pressed buttons join the keys the poll reads, so they sound, show and
// record as keys do; in the editor a note is a click; elsewhere a button sounds while its
// note is held.
class MidiKeys : public QObject {
  Q_OBJECT
 public:
  explicit MidiKeys(app::Form1& form);
  ~MidiKeys() override;

  // Opens the input whose name contains name, after closing the open one; false, with a
  // message in the window, when none could be opened.
  bool open(const QString& name);
  void close();
  // The open port's full name; empty when none is open.
  QString portName() const;
  // Called after the input was opened or closed, also when it stopped by itself.
  void onChanged(std::function<void()> listener) { changed_ = std::move(listener); }
  // Which notes no button plays have been written to the terminal in this run.
  UnplayableNoteLog& unplayable() { return unplayable_; }

 private:
  void watch();

  app::Form1& form_;
  UnplayableNoteLog unplayable_;
  std::unique_ptr<midi::MidiInput> input_;
  QTimer watch_;
  std::function<void()> changed_;
};

// A message from the MIDI input, on the window's thread: presses or releases the button it
// chooses, or tells why none (in the window each time, on the terminal as the log allows).
void MidiMessageArrived(app::Form1& form, const std::vector<unsigned char>& message);
// Lets go of every button the MIDI input holds.
void ReleaseMidiButtons(app::Form1& form);

// The form's MIDI input, made on first use.
MidiKeys& midiKeys(app::Form1& form);

}  // namespace zondrel::app::keyboard
