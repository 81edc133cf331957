#pragma once

#include <memory>

#include "play/KeyCaps.h"

namespace zondrel::app::keyboard {

// The rules this part of the window shows, by their own names.
using namespace zondrel::play;

// The layout the keyboard has now, in its active group, read from the X server; null under any
// other platform or when the server's keyboard cannot be read.
std::unique_ptr<KeyboardLayout> systemKeyboardLayout();

}  // namespace zondrel::app::keyboard
