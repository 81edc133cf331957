#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::editing {

// Entering and leaving the editor, for callers that still hold the window.
void Record_Click(app::Form1& form);
void CancelRec_Click(app::Form1& form);
void ReEd_Click(app::Form1& form);
void SaveName_Change(app::Form1& form);

}  // namespace zondrel::app::editing
