#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::play::ui {

// Starts keyboard play; nothing while it is on.
void VRMode_Click(app::Form1& form);
// Switches keyboard play on, or off when the mode caption reads "KEYBOARD".
void ToggleKeyboardMode(app::Form1& form);
// One poll of the keyboard: forms the chord of the held keys and sounds it when it changed.
void Online_Timer(app::Form1& form);

}  // namespace zondrel::play::ui
