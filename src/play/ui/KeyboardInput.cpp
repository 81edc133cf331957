#include "play/ui/KeyboardInput.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "play/PollTable.h"

namespace zondrel::play::ui {

KeyboardInput::KeyboardInput(KeyState& state, std::function<bool()> keyboardPlayOn, QObject* parent)
    : QObject(parent),
      state_(state),
      keyboardPlayOn_(std::move(keyboardPlayOn)),
      kind_(platformScanCodes()) {}

ScanCodeKind KeyboardInput::platformScanCodes() {
  const QString platform = QGuiApplication::platformName();
  if (platform == QStringLiteral("xcb") || platform.startsWith(QStringLiteral("wayland"))) {
    return ScanCodeKind::XkbEvdev;
  }
  if (platform == QStringLiteral("windows")) return ScanCodeKind::WindowsSet1;
  return ScanCodeKind::None;
}

int KeyboardInput::virtualKeyOf(const QKeyEvent& event, ScanCodeKind kind) {
  const quint32 scanCode = event.nativeScanCode();
  if (scanCode == 0 || kind == ScanCodeKind::None) return virtualKeyFromQtKey(event.key());
  return virtualKeyFromScanCode(kind, scanCode);
}

bool KeyboardInput::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      const int virtualKey = virtualKeyOf(*key, kind_);
      if (virtualKey == 0) break;
      if (!key->isAutoRepeat()) {
        if (event->type() == QEvent::KeyPress) {
          state_.press(virtualKey);
        } else {
          state_.release(virtualKey);
        }
      }
      // Key events go to the focus widget and then to its parents: count each one once, and
      // keep the played keys from every widget during keyboard play.
      if (keyboardPlayOn_() && isPolledKey(virtualKey)) return true;
      break;
    }
    case QEvent::ApplicationDeactivate:
      state_.releaseAll();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zondrel::play::ui
