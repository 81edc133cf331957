#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::board {

// The board's calls for the other features; the board presenter does the work.
bool LoadNoteTable(app::Form1& form);
void ResetKeyColours(app::Form1& form);

}  // namespace zondrel::app::board
