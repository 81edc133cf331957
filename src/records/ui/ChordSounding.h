#pragma once

#include <QString>

namespace zondrel::app {
class Form1;
}

namespace zondrel::records::ui {

// Performs one chord step of the play arrays: the markers go over its buttons and voice k sounds
// on its own channel (k + 1), each after the note-off of that voice's previous note. An absent
// voice gets only that note-off, unless the selected instrument dies away by itself ("*").
void soundChord(app::Form1& form, const QString& buttons, const QString& notes);

}  // namespace zondrel::records::ui
