#pragma once

#include <QString>

namespace zondrel::app {
class Form1;
}  // namespace zondrel::app

namespace zondrel::core {
struct AppState;
}  // namespace zondrel::core

namespace zondrel::app::sound {

// The name of instrument n, empty for a number the name table has no slot for.
QString instrumentName(const core::AppState& s, int n);
// The sound presenter's call for the other parts of the window.
void ShowInstrument(app::Form1& form);

}  // namespace zondrel::app::sound
