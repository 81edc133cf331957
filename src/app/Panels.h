#pragma once

namespace zondrel::app {

class Form1;

// The help panel check box: shows or hides the help pictures and stores the choice.
void Check2_Click(Form1& form);

}  // namespace zondrel::app
