#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::editing {

// The editor's step buttons and list, for callers that still hold the window.
void NextRecord_Click(app::Form1& form);
void EditBreak_Click(app::Form1& form);
void EditMute_Click(app::Form1& form);
void AddInstrument_Click(app::Form1& form);
void KillNote_Click(app::Form1& form);
void RepIns_Click(app::Form1& form);
void EditBox_Click(app::Form1& form);

}  // namespace zondrel::app::editing
