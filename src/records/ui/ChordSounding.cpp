#include "records/ui/ChordSounding.h"

#include "app/Form1.h"
#include "midi/Sounding.h"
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
  midi::MidiOut& out = form.midi();
  for (int m = 1; m <= 4; ++m) form.Acco2(m)->hide();
  form.ui().Ausgabe->setCaption(QString());
  const bool sound = form.ui().SoundOnOff->value();
  for (int k = 1; k <= kMaxVoices; ++k) {
    s.midiChannel = k;
    const auto voice = static_cast<std::size_t>(k);
    const auto status = static_cast<std::int16_t>(0x81 + k);
    if (voiceField(notes, k).isEmpty()) {
      if (!selectedInstrumentRingsOn(s)) {
        out.SendShortMessage(status, static_cast<std::int16_t>(s.channelNotes[voice]), 1);
      }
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
    s.currentNote = static_cast<std::int16_t>(
        s.buttonNotes[static_cast<std::size_t>(button)].trimmed().toInt());
    if (sound) {
      out.SendShortMessage(status, static_cast<std::int16_t>(s.channelNotes[voice]), 1);
      midi::playnote(s, out);
      s.channelNotes[voice] = s.currentNote;
    }
  }
}

}  // namespace zondrel::records::ui
