#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace zondrel::records {

// The left hand's part of one step: the bass buttons (1..n of the record's bass layout) held
// with it, and the bellows direction they are played in.
struct BassStep {
  bool push = false;
  std::vector<int> buttons;
  bool operator==(const BassStep&) const = default;
};

// What a record holds beyond its treble steps. A reader that knows only the steps stops at the
// end marker; this part follows it, so a record without it is written exactly as before:
//
//   *-*
//
//   #BASS Bass_G-C-F_Alpine.txt
//   3 +2
//   5 -1 -4
//
// Each line after "#BASS" is a step number (1-based), then its buttons, each with the
// direction: "+" push, "-" pull. A step holds one direction only.
struct RecordBass {
  QString layoutFile;             // the bass layout file in Notes/
  std::map<int, BassStep> steps;  // by step index, 0-based
  bool empty() const { return steps.empty(); }
  bool operator==(const RecordBass&) const = default;
};

struct RecordBassResult {
  std::optional<RecordBass> bass;  // nullopt: the file has no bass part
  QString problem;                 // a bass part that cannot be read, with its line
};

// Reads the bass part of a record file's lines, if it has one. Refused: a layout name that is
// not a plain file name, a step outside 1..stepCount, a button outside 1..maxButton, a step
// that mixes directions, a line that is none of these.
RecordBassResult parseRecordBass(const QStringList& lines, int stepCount, int maxButton);
// The lines that follow the record's closing line; none for a record without bass.
QStringList recordBassLines(const RecordBass& bass);

}  // namespace zondrel::records
