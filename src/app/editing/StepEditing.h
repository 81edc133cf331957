#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::editing {

// The editor's controls draw what the editor flow tells.
void ConnectStepEditing(app::Form1& form);
// The store button's image, the caption over it and the row tools, all from the step model's
// store mode.
void ShowStoreTarget(app::Form1& form);
// Empties the step under construction.
void ClearStepBuffer(app::Form1& form);
// Has the step model store the step under construction and draws what it did.
void StoreEditorStep(app::Form1& form);
void NextRecord_Click(app::Form1& form);
void EditBreak_Click(app::Form1& form);
void EditMute_Click(app::Form1& form);
void AddInstrument_Click(app::Form1& form);
void KillNote_Click(app::Form1& form);
void RepIns_Click(app::Form1& form);
void EditBox_Click(app::Form1& form);

}  // namespace zondrel::app::editing
