#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::editing {

// Writes the step list as a record or lesson under the typed name, then leaves the editor.
void SaveRecord_Click(app::Form1& form);

}  // namespace zondrel::app::editing
