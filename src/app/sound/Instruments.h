#pragma once

#include <QString>

namespace zondrel::core {
struct AppState;
}  // namespace zondrel::core

namespace zondrel::app::sound {

// The name of instrument n, empty for a number the name table has no slot for.
QString instrumentName(const core::AppState& s, int n);

}  // namespace zondrel::app::sound
