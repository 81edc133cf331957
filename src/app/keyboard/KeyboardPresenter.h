#pragma once

#include <QObject>
#include <QPixmap>
#include <functional>
#include <memory>

#include "core/ProgramMode.h"
#include "play/KeyCaps.h"

class QTimer;
class QWidget;

namespace zondrel::core {
class Core;
}

namespace zondrel::app {
class CommandButton;
class Label;
class Window;
}  // namespace zondrel::app

namespace zondrel::app::keyboard {

class KeyboardInput;
class MidiKeys;

// The controls keyboard play draws on; the board's buttons it reaches through the window.
struct KeyboardWidgets {
  QWidget* window = nullptr;            // its controls give up the focus while keys play
  CommandButton* playButton = nullptr;  // starts keyboard play; shows stopPicture while it is on
  QPixmap stopPicture;                  // the picture of the stop button
  Label* caption = nullptr;             // under the play button: how to stop, or "Keyboard"
  Label* bellows = nullptr;             // the bellows direction beside the buttons
  Label* output = nullptr;              // the line over the buttons, emptied by a chord
  QTimer* poll = nullptr;               // the poll of the keys
};

// What keyboard play and the mouse on the board ask of the other features of the window.
struct KeyboardNeeds {
  // What the user's keyboard prints on each key; null when that is unknown.
  std::function<std::unique_ptr<play::KeyboardLayout>()> layout;
  // ESC in wait mode stops it as the stop button does.
  std::function<void()> stopPlayback;
  // Leaving keyboard play ends a live recording through its own stop.
  std::function<void()> endRecording;
  // The buttons show the note table of the state's noteTableFile again.
  std::function<void()> loadNoteTable;
  // A record picked before keyboard play is shown as picked again.
  std::function<void()> showPickedRecord;
  std::function<void()> clearComment;
  std::function<void()> resetKeyColours;
  std::function<void()> firstNoteSounded;
  std::function<void()> showChordHint;
  // The editor's pause, mute and instrument tools, usable while no chord is under construction.
  std::function<void(bool enabled)> enableStepTools;
};

// The computer keyboard, the MIDI input and the mouse on the board's buttons as the instrument.
// Keyboard play polls the keys on the poll timer through the core's keyboard flow and draws what
// the flow tells; wait mode polls them the same way without that view. A click on a button
// sounds and marks it, builds the editor's step, or is the chord wait mode hears.
class KeyboardPresenter : public QObject {
  Q_OBJECT
 public:
  KeyboardPresenter(core::Core& core, Window& window, KeyboardWidgets widgets, KeyboardNeeds needs,
                    QObject* parent = nullptr);
  ~KeyboardPresenter() override;

  // A click on accordion button index: sounds and marks it, up to four as a chord; a fifth
  // button or a marked one clears the marks and the sound.
  void click(int index);
  // Starts keyboard play; nothing while it is on.
  void startPlay();
  // Switches keyboard play on, or off while it is on. A picked record stays picked.
  void toggle();
  // One poll of the keyboard: forms the chord of the held keys and sounds it when it changed.
  void poll();
  // A polled key went down or up: polls at once while the keys are read.
  void keysChanged();
  // Wait mode reads the keys as keyboard play does, without its view; ESC stops wait mode.
  void startPracticeKeys();
  void stopPracticeKeys();
  // The keyboard's layout may have changed: keyboard play shows the letters of the one in use.
  void layoutChanged();
  // Keyboard play started, or a live recording in it started or stopped: a recording wants the
  // poll on every interval.
  void recordingChanged();

  // The caption under the play button, shown again by a mode that hid it, or shown or hidden.
  void showCaption();
  void setCaptionShown(bool shown);

  MidiKeys& midiKeys() { return *midiKeys_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void wireFlow();
  void enter();
  void leave();
  void schedulePoll();
  void dropFocus();
  void showKeyLetters();
  void resetMarks();
  bool keyboardPlayOn() const;
  bool practising() const;

  core::Core& core_;
  Window& window_;
  KeyboardWidgets ui_;
  KeyboardNeeds needs_;
  MidiKeys* midiKeys_ = nullptr;
};

}  // namespace zondrel::app::keyboard
