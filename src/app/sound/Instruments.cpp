#include "app/sound/Instruments.h"

#include "app/Form1.h"
#include "app/sound/SoundPresenter.h"

namespace zondrel::app::sound {

QString instrumentName(const core::AppState& s, int n) {
  if (n < 0 || n >= static_cast<int>(s.instrumentNames.size())) return {};
  return s.instrumentNames[static_cast<std::size_t>(n)];
}

void ShowInstrument(app::Form1& form) {
  form.presenters().sound->showInstrument();
}

}  // namespace zondrel::app::sound
