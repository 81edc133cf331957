#pragma once

#include <memory>

#include "play/KeyCaps.h"

namespace zondrel::play::ui {

// The layout the keyboard has now, in its active group, read from the X server; null under any
// other platform or when the server's keyboard cannot be read.
std::unique_ptr<KeyboardLayout> systemKeyboardLayout();

}  // namespace zondrel::play::ui
