#include "records/Step.h"

#include "accordion/Grid.h"
#include "midi/VoiceWords.h"

namespace zondrel::records {

Step Step::fromColumns(const RecordStep& columns) {
  Step s;
  s.columns = columns;
  if (columns.buttons == kPauseMute) {
    s.kind = StepKind::PauseMute;
  } else if (columns.buttons == kPausePlay) {
    s.kind = StepKind::PauseRing;
  } else if (columns.buttons.startsWith(u'*')) {
    s.kind = StepKind::Instrument;
    s.instrument = instrumentNumberOf(columns.buttons);
  } else {
    for (int k = 1; k <= kMaxVoices; ++k) {
      if (voiceField(columns.notes, k).isEmpty()) continue;
      s.voices[static_cast<std::size_t>(k - 1)] = voiceField(columns.buttons, k).trimmed().toInt();
    }
  }
  return s;
}

Step Step::pauseRing() {
  return fromColumns({kPausePlay, kPausePlay});
}

Step Step::pauseMute() {
  return fromColumns({kPauseMute, kPauseMute});
}

Step Step::instrumentChange(int number, const QString& name) {
  const QString text = QStringLiteral("* ") + QString::number(number) + name;
  return fromColumns({text, text});
}

QString instrumentName(std::span<const QString> names, int number) {
  if (!midi::isInstrument(number) || number >= static_cast<int>(names.size())) return {};
  return names[static_cast<std::size_t>(number)];
}

bool ringsOn(std::span<const QString> names, int number) {
  return instrumentName(names, number).endsWith(u'*');
}

bool bassOpposesTreble(const Step& step) {
  if (step.kind != StepKind::Chord || !step.bass || step.bass->buttons.empty()) return false;
  for (const auto& voice : step.voices) {
    if (!voice || *voice < 0 || *voice >= accordion::kButtonCount) continue;
    if (accordion::isPushIndex(*voice) != step.bass->push) return true;
  }
  return false;
}

}  // namespace zondrel::records
