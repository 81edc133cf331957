#pragma once

#include <QString>
#include <array>
#include <optional>
#include <span>

#include "records/RecordBass.h"
#include "records/RecordFile.h"

namespace zondrel::records {

enum class StepKind { Chord, PauseRing, PauseMute, Instrument };

// One step of a record. The columns are kept as read or built, so a step is saved exactly as it
// came; kind, voices and instrument are read from them once.
struct Step {
  StepKind kind = StepKind::Chord;
  // Chord: the button of each voice 1..4; nullopt where the voice has no note (it is released).
  // A button outside 0..67 is kept: that voice is neither marked nor sounded nor released.
  std::array<std::optional<int>, kMaxVoices> voices{};
  int instrument = 0;  // Instrument: its number, as written (not checked against 1..128)
  RecordStep columns;
  // The left hand's buttons with this step, if it has any; kept beside the columns, which hold
  // the treble only.
  std::optional<BassStep> bass;

  static Step fromColumns(const RecordStep& columns);
  static Step pauseRing();
  static Step pauseMute();
  // "* 22Accordion": the number and the instrument's name.
  static Step instrumentChange(int number, const QString& name);

  bool operator==(const Step&) const = default;
};

// The name of an instrument from the table of names (slot n for instrument n); empty for a
// number outside 1..128 or beyond the table.
QString instrumentName(std::span<const QString> names, int number);
// The notes of an instrument whose name ends with "*" die away by themselves, so voices a chord
// leaves out are not released.
bool ringsOn(std::span<const QString> names, int number);

// A chord whose bass sounds in the other bellows direction than its treble buttons: no
// instrument plays it.
bool bassOpposesTreble(const Step& step);

}  // namespace zondrel::records
