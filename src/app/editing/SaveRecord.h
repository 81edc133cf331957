#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::editing {

// The save button, for callers that still hold the window.
void SaveRecord_Click(app::Form1& form);

}  // namespace zondrel::app::editing
