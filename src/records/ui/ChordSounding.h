#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::records {
struct Step;
struct Tick;
}  // namespace zondrel::records

namespace zondrel::records::ui {

// Performs one chord step: the markers go over its buttons and voice k sounds on its own channel
// (k + 1), each after the note-off of that voice's previous note. An absent voice gets only that
// note-off, unless the selected instrument dies away by itself ("*").
void soundChord(app::Form1& form, const Step& step);
// Does what a tick of the player asks, but for following its row in a list: the instrument
// changes passed on the way, then the chord or the pause.
void performTick(app::Form1& form, const Tick& tick);

}  // namespace zondrel::records::ui
