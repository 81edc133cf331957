#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::core {
class PracticeFlow;
}

namespace zondrel::app::practice {

// Builds the practice presenter, a child of the window, with the flow of practice it owns: the
// practice controls and the window's chord entry point drive the flow, and what the flow tells
// is drawn, in the chosen language. Runs before the window's other handlers are connected.
core::PracticeFlow& ConnectPractice(app::Form1& form);

}  // namespace zondrel::app::practice
