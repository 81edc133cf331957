#pragma once

#include <QString>

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::editing {

// The comment a recording is saved with.
QString recordedComment();
// Starts recording keyboard play into a new step list, or stops it and proposes a name.
void OnlineRecord_Click(app::Form1& form);
// One recording tick: every chord played since the last one, in order, or a play pause while
// the chord written last is held.
void Recorder_Timer(app::Form1& form);

}  // namespace zondrel::app::editing
