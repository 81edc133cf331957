#include "app/keyboard/KeyboardInput.h"

#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <cstdlib>

#ifdef ZONDREL_HAVE_XCB_XKB
// The XKB protocol header names a member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#endif

#include "play/PollTable.h"

namespace zondrel::app::keyboard {

// The rules this part of the window shows, by their own names.
using namespace zondrel::play;

KeyboardInput::KeyboardInput(KeyState& state, std::function<bool()> keyboardPlayOn,
                             std::function<void()> keysChanged, QObject* parent)
    : QObject(parent),
      state_(state),
      keyboardPlayOn_(std::move(keyboardPlayOn)),
      keysChanged_(std::move(keysChanged)),
      kind_(platformScanCodes()) {
  requestDetectableAutoRepeat();
}

bool KeyboardInput::requestDetectableAutoRepeat() {
#ifdef ZONDREL_HAVE_XCB_XKB
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return false;
  // Without it the server sends a release and a press for every repeat of a held key, and the
  // toolkit can flag the pair only when the press has already arrived.
  const std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  xcb_xkb_use_extension_reply_t* use = xcb_xkb_use_extension_reply(
      connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
      nullptr);
  const bool supported = use && use->supported;
  std::free(use);
  if (!supported) return false;
  xcb_xkb_per_client_flags_reply_t* reply = xcb_xkb_per_client_flags_reply(
      connection,
      xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr);
  const bool set = reply && (reply->value & flag) != 0;
  std::free(reply);
  return set;
#else
  return false;
#endif
}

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
      // Key events go to the focus widget and then to its parents: count each one once, and
      // keep the played keys from every widget during keyboard play.
      const bool keep = keyboardPlayOn_() && isPolledKey(virtualKey);
      const bool wasDown = state_.isDown(virtualKey);
      if (!key->isAutoRepeat()) {
        if (event->type() == QEvent::KeyPress) {
          state_.press(virtualKey);
        } else {
          state_.release(virtualKey);
        }
      }
      if (state_.isDown(virtualKey) != wasDown && isPolledKey(virtualKey) && keysChanged_) {
        keysChanged_();
      }
      if (keep) return true;
      break;
    }
    case QEvent::ApplicationDeactivate:
      state_.releaseAll();
      if (keysChanged_) keysChanged_();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zondrel::app::keyboard
