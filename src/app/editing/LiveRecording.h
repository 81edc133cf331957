#pragma once

#include <QString>

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::editing {

// The comment a recording is saved with.
QString recordedComment();
// Live recording's button and timer, for callers that still hold the window.
void OnlineRecord_Click(app::Form1& form);
void Recorder_Timer(app::Form1& form);

}  // namespace zondrel::app::editing
