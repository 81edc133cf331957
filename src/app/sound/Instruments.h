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
// Shows the selected instrument's number and name with its neighbours' names.
void ShowInstrument(app::Form1& form);
// One step up (+1) or down (-1), within 1..128; an instrument that was fixed is no longer.
void InstrumentStep(app::Form1& form, int delta);
void SaveInst_Click(app::Form1& form);
void SoundOnOff_Click(app::Form1& form);

}  // namespace zondrel::app::sound
