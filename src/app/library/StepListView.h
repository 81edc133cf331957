#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::library {

// EditBox shows the window's step model: its rows, and the row the model selects; the editor's
// step captions show its step under construction. From now on every change of the model is drawn
// there.
void ShowStepList(app::Form1& form);
// The two display lists of a loaded record: the rows of the model and their step numbers.
void ShowLoadedRecord(app::Form1& form);

}  // namespace zondrel::app::library
