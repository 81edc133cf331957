#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zondrel::accordion {

inline constexpr int kTableSlots = 71;
inline constexpr int kCaptionLines = 25;
inline constexpr int kNumberLines = 26;
inline constexpr int kTableLines = kCaptionLines + kNumberLines;

// What a note table gives each button: its caption (note name) and its MIDI note as the
// two-character text read. Slots the table does not fill stay as they were.
struct NoteTable {
  std::array<QString, kTableSlots> names{};
  std::array<QString, kTableSlots> notes{};
};

struct NoteTableResult {
  std::optional<NoteTable> table;
  QString problem;  // why the table is refused
  QString notice;   // what a table that is used leaves out: names or notes past the last button
};

// Reads the caption and number sections from the lines of a note table file, over the values
// of the previous table. A table with fewer than 51 lines, one that would fill past the last
// button, a caption that cannot be shown or a number field that is not a note 0..127 is
// refused.
NoteTableResult parseNoteTable(const QStringList& lines, const NoteTable& previous);

// The tuning name of a note table file name: characters 7 to length - 4 ("Notes_G-C-F.txt"
// gives "G-C-F"); empty for names shorter than 10 characters.
QString tuningName(const QString& fileName);

}  // namespace zondrel::accordion
