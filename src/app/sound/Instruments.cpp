#include "app/sound/Instruments.h"

#include <algorithm>
#include <cmath>

#include "app/Form1.h"
#include "app/SettingsFile.h"
#include "core/NumericValue.h"
#include "core/Settings.h"
#include "midi/VoiceWords.h"

namespace zondrel::app::sound {

// The rules this part of the window shows, by their own names.
using namespace zondrel::midi;

QString instrumentName(const core::AppState& s, int n) {
  if (n < 0 || n >= static_cast<int>(s.instrumentNames.size())) return {};
  return s.instrumentNames[static_cast<std::size_t>(n)];
}

void ShowInstrument(app::Form1& form) {
  const core::AppState& s = form.state();
  const int n = std::clamp(s.selectedInstrument, kLowestInstrument, kHighestInstrument);
  form.ui().Label18->setCaption(form.text("ui.instrumentNumber").arg(n));
  form.ui().Label15->setCaption(instrumentName(s, n - 1));
  form.ui().Label16->setCaption(instrumentName(s, n));
  form.ui().Label17->setCaption(instrumentName(s, n + 1));
  form.ui().Label27->setCaption(instrumentName(s, n));
}

void InstrumentStep(app::Form1& form, int delta) {
  core::AppState& s = form.state();
  s.selectedInstrument =
      std::clamp(s.selectedInstrument + delta, kLowestInstrument, kHighestInstrument);
  form.ui().SaveInst->setValue(false);
  s.activeInstrument = s.selectedInstrument;
  ShowInstrument(form);
}

void SaveInst_Click(app::Form1& form) {
  if (form.ui().SaveInst->value()) {
    // The number shown after "Nr. ": characters 5 to 9 of the caption.
    const QString shown = form.ui().Label18->caption().mid(4, 5);
    const int n = static_cast<int>(std::lround(core::numericValue(shown)));
    app::SaveSettings(form, core::settings_keys::kStoreInstrument, QString::number(n));
  } else {
    app::SaveSettings(form, core::settings_keys::kStoreInstrument, QStringLiteral("FALSE"));
  }
}

void SoundOnOff_Click(app::Form1& form) {
  if (!form.ui().SoundOnOff->value()) form.midi().ResetMidi();
}

}  // namespace zondrel::app::sound
