#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::editing {

// Enters the step editor on whatever the step list holds.
void Record_Click(app::Form1& form);
// Leaves the editor for the free-play screen; the step list is empty afterwards.
void LeaveEditor(app::Form1& form);
void CancelRec_Click(app::Form1& form);
// Drops the loaded steps and starts a new record inside the editor.
void ReEd_Click(app::Form1& form);
void SaveName_Change(app::Form1& form);

}  // namespace zondrel::app::editing
