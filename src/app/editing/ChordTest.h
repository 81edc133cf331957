#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::editing {

// The chord test's button and timer, for callers that still hold the window.
void TestAccords_Click(app::Form1& form);
void TestRun_Timer(app::Form1& form);

}  // namespace zondrel::app::editing
