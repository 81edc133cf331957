#include "app/sound/Instruments.h"

#include "core/AppState.h"

namespace zondrel::app::sound {

QString instrumentName(const core::AppState& s, int n) {
  if (n < 0 || n >= static_cast<int>(s.instrumentNames.size())) return {};
  return s.instrumentNames[static_cast<std::size_t>(n)];
}

}  // namespace zondrel::app::sound
