#include "records/ui/ChordSounding.h"

#include "app/Form1.h"
#include "midi/VoiceWords.h"
#include "midi/Voices.h"
#include "records/Player.h"

namespace zondrel::records::ui {

namespace {

constexpr int kLastButton = 67;

void changeInstrument(app::Form1& form, const InstrumentChange& change) {
  core::AppState& s = form.state();
  // A step that names no instrument leaves the one sounding.
  const int n = change.useSelected ? s.selectedInstrument : change.number;
  if (midi::isInstrument(n)) s.activeInstrument = n;
  if (change.resetOutput) form.midi().ResetMidi();
}

}  // namespace

void soundChord(app::Form1& form, const Step& step) {
  core::AppState& s = form.state();
  midi::Voices& voices = form.voices();
  form.hideMarkers();
  form.ui().Ausgabe->setCaption(QString());
  const bool sound = form.ui().SoundOnOff->value();
  const bool ringOn = ringsOn(s.instrumentNames, s.selectedInstrument);
  for (int k = 1; k <= kMaxVoices; ++k) {
    const std::optional<int>& voice = step.voices[static_cast<std::size_t>(k - 1)];
    if (!voice) {
      if (!ringOn) voices.release(k);
      continue;
    }
    const int button = *voice;
    if (button < 0 || button > kLastButton) continue;  // no such button: nothing to mark or sound
    form.showMarker(k, button, form.Keys(button)->caption());
    const int note = s.buttonNotes[static_cast<std::size_t>(button)].trimmed().toInt();
    if (sound) voices.strike(k, note, s.activeInstrument);
  }
}

void performTick(app::Form1& form, const Tick& tick) {
  for (const InstrumentChange& change : tick.instruments) changeInstrument(form, change);
  switch (tick.kind) {
    case Tick::Kind::Chord:
      soundChord(form, tick.step);
      return;
    case Tick::Kind::PauseMute:
      form.voices().stopAll();
      return;
    case Tick::Kind::MuteByReset:
      form.midi().ResetMidi();
      return;
    case Tick::Kind::InstrumentFixed:
      form.state().activeInstrument = form.state().selectedInstrument;
      return;
    case Tick::Kind::PauseRing:  // the notes sounding go on
    case Tick::Kind::Rest:
    case Tick::Kind::End:
      return;
  }
}

}  // namespace zondrel::records::ui
