#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::board {

// Reads the note table named by noteTableFile onto the buttons. A table that cannot be read or
// is refused leaves the previous one in place and is reported once. Returns whether it loaded.
bool LoadNoteTable(app::Form1& form);
// All 68 buttons in the normal colour, bold.
void ResetKeyColours(app::Form1& form);

// A table chosen from the note list; a table that cannot be loaded leaves the current one.
void NoteList_Click(app::Form1& form);
// Row names and positions on the buttons while checked; the note names again when unchecked.
void OrvezFormat_Click(app::Form1& form);

}  // namespace zondrel::app::board
