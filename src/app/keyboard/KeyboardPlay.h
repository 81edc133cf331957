#pragma once

#include <QObject>

namespace zondrel::core {
class Core;
}
namespace zondrel::app {
class Form1;
struct Controls;
}  // namespace zondrel::app

namespace zondrel::app::keyboard {

class KeyboardPresenter;

// Builds the window's keyboard presenter over its controls and the rest of the window.
KeyboardPresenter* buildKeyboard(core::Core& core, Form1& form, Controls& ui, QObject* parent);

// The window's keyboard presenter, by the names the other features call it.
void Keys_Click(app::Form1& form, int index);
void VRMode_Click(app::Form1& form);
void ToggleKeyboardMode(app::Form1& form);
void Online_Timer(app::Form1& form);
void KeysChanged(app::Form1& form);
void StartPracticeKeys(app::Form1& form);
void StopPracticeKeys(app::Form1& form);
void KeyboardLayoutChanged(app::Form1& form);
void RecordingChanged(app::Form1& form);

}  // namespace zondrel::app::keyboard
