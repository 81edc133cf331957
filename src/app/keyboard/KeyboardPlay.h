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

}  // namespace zondrel::app::keyboard
