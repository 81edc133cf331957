#pragma once

class QObject;

namespace zondrel::core {
class Core;
}

namespace zondrel::app {
class Form1;
struct Controls;
}  // namespace zondrel::app

namespace zondrel::app::editing {

class EditorPresenter;

// The editor's presenter over the window's controls, a child of parent.
EditorPresenter* buildEditor(core::Core& core, Form1& form, const Controls& ui, QObject* parent);

}  // namespace zondrel::app::editing
