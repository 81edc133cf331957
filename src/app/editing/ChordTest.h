#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::editing {

// Starts the chord test on the step list being edited, or stops it.
void TestAccords_Click(app::Form1& form);
void TestRun_Timer(app::Form1& form);
// Ends a running test without the stop steps' sounds: idle tag, timer off, markers hidden.
void EndChordTest(app::Form1& form);

}  // namespace zondrel::app::editing
