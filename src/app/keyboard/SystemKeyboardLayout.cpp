#include "app/keyboard/SystemKeyboardLayout.h"

#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>

#ifdef ZONDREL_HAVE_XKBCOMMON_X11
#include <xkbcommon/xkbcommon-x11.h>
#endif

#include "play/XkbLayout.h"

namespace zondrel::app::keyboard {

// The rules this part of the window shows, by their own names.
using namespace zondrel::play;

std::unique_ptr<KeyboardLayout> systemKeyboardLayout() {
#ifdef ZONDREL_HAVE_XKBCOMMON_X11
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return nullptr;
  if (!xkb_x11_setup_xkb_extension(
          connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
          XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
    return nullptr;
  }
  const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
  if (device < 0) return nullptr;
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (!context) return nullptr;
  xkb_keymap* keymap =
      xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
  xkb_context_unref(context);
  if (!keymap) return nullptr;
  xkb_state* state = xkb_x11_state_new_from_device(keymap, connection, device);
  const unsigned group = state ? xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE) : 0;
  xkb_state_unref(state);
  return std::make_unique<XkbLayout>(keymap, group);
#else
  return nullptr;
#endif
}

}  // namespace zondrel::app::keyboard
