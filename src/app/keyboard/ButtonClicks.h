#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::keyboard {

// A click on accordion button i: sounds and marks it, up to four as a chord; a fifth button or
// a marked one clears the marks and the sound. In the editor it adds a voice to the step under
// construction. In wait mode the marked buttons are the chord told to the window's chordPlayed.
void Keys_Click(app::Form1& form, int index);

}  // namespace zondrel::app::keyboard
