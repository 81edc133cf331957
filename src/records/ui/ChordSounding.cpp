#include "records/ui/ChordSounding.h"

#include "app/Form1.h"
#include "midi/Voices.h"
#include "midi/ui/Instruments.h"
#include "records/RecordFile.h"

namespace zondrel::records::ui {

namespace {

constexpr int kMarkerOffset = 3;

// The name of the selected instrument ends with "*" when its notes die away by themselves.
bool selectedInstrumentRingsOn(const app::AppState& s) {
  return midi::ui::instrumentName(s, s.selectedInstrument).endsWith(u'*');
}

}  // namespace

void soundChord(app::Form1& form, const QString& buttons, const QString& notes) {
  app::AppState& s = form.state();
  midi::Voices& voices = form.voices();
  for (int m = 1; m <= 4; ++m) form.Acco2(m)->hide();
  form.ui().Ausgabe->setCaption(QString());
  const bool sound = form.ui().SoundOnOff->value();
  for (int k = 1; k <= kMaxVoices; ++k) {
    if (voiceField(notes, k).isEmpty()) {
      if (!selectedInstrumentRingsOn(s)) voices.release(k);
      continue;
    }
    const int button = voiceField(buttons, k).trimmed().toInt();
    if (button < 0 || button > 67) continue;  // no such button: nothing to mark or sound
    const app::CommandButton* key = form.Keys(button);
    app::Label* marker = form.Acco2(k);
    marker->move(key->x() - kMarkerOffset, key->y() - kMarkerOffset);
    marker->setCaption(key->caption());
    marker->show();
    marker->raise();
    const int note = s.buttonNotes[static_cast<std::size_t>(button)].trimmed().toInt();
    if (sound) voices.strike(k, note, s.activeInstrument);
  }
}

}  // namespace zondrel::records::ui
