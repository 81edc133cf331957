#pragma once

#include <QObject>
#include <functional>

#include "play/KeyState.h"
#include "play/PhysicalKeys.h"

class QKeyEvent;

namespace zondrel::app::keyboard {

// The rules this part of the window shows, by their own names.
using namespace zondrel::play;

// Feeds the key state from the application's own key events, by physical position. Auto-repeat
// changes nothing; when the application loses activation every key counts as released. While
// keyboard play is on, the polled keys reach no widget. A polled key going down or up, and the
// loss of activation, are told at once.
class KeyboardInput : public QObject {
  Q_OBJECT
 public:
  KeyboardInput(KeyState& state, std::function<bool()> keyboardPlayOn,
                std::function<void()> keysChanged = {}, QObject* parent = nullptr);

  // The virtual key an event stands for, 0 for a key the poll does not read.
  static int virtualKeyOf(const QKeyEvent& event, ScanCodeKind kind);
  static ScanCodeKind platformScanCodes();
  // Under X11: asks the server to send no release while a key repeats; true when it agreed.
  static bool requestDetectableAutoRepeat();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyState& state_;
  std::function<bool()> keyboardPlayOn_;
  std::function<void()> keysChanged_;
  ScanCodeKind kind_;
};

}  // namespace zondrel::app::keyboard
