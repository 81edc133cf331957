#pragma once

namespace zondrel::app {

class Form1;

inline constexpr int kOpenPanelWidthTwips = 19350;
inline constexpr int kClosedPanelWidthTwips = 15165;
inline constexpr int kCompactWidthTwips = 14065;

// The side panel with the instrument chooser.
void ClosePanel(Form1& form);
void OpenPanel(Form1& form);
// The two sizes of the editor's step list.
void CompactEditorLayout(Form1& form);
void RestoreEditorLayout(Form1& form);

// Connects the panel's and the lists' buttons and boxes.
void WirePanels(Form1& form);
void Expand_Click(Form1& form);
void Shrink_Click(Form1& form);
// Show or hide the note list, the help panel (the choice is stored) and the number list.
void Check1_Click(Form1& form);
void Check2_Click(Form1& form);
void Check3_Click(Form1& form);

}  // namespace zondrel::app
