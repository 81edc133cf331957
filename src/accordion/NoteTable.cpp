#include "accordion/NoteTable.h"

#include "accordion/Grid.h"
#include "text/TextFile.h"

namespace zondrel::accordion {

namespace {

enum class LineKind { Comment, Single, Triple };

LineKind kindOf(const QString& line) {
  if (line.startsWith(QStringLiteral("###"))) return LineKind::Comment;
  if (line.startsWith(QStringLiteral("00"))) return LineKind::Single;
  return LineKind::Triple;
}

// A field of two characters at a 1-based column, shorter when the line is.
QString field(const QString& line, int column) {
  return line.mid(column - 1, 2);
}

// The field and whatever digits or letters follow it up to the next blank, so that "128" is
// seen whole rather than as "12".
QString numberText(const QString& line, int column) {
  qsizetype end = column + 1;
  while (end < line.size() && !line.at(end).isSpace()) ++end;
  return line.mid(column - 1, end - column + 1);
}

bool isNoteNumber(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  return ok && n >= 0 && n <= 127;
}

}  // namespace

namespace {

// The caption lines: the names the buttons show. Returns why they cannot be read.
QString readNames(const QStringList& lines, NoteTable& t, QStringList& leftOut) {
  int n = 0;
  for (int i = 0; i < kCaptionLines; ++i) {
    const QString& line = lines.at(i);
    const LineKind kind = kindOf(line);
    if (kind == LineKind::Comment) continue;
    if (!text::isPrintable(line)) {
      return QStringLiteral("line %1 holds characters that cannot be shown: %2")
          .arg(i + 1)
          .arg(text::quoted(line));
    }
    if (n >= kButtonCount)
      return QStringLiteral("line %1 names more than %2 buttons").arg(i + 1).arg(kButtonCount);
    if (kind == LineKind::Single) {
      t.names[n++] = field(line, 4);
    } else {
      t.names[n] = field(line, 1);
      // A triple line near the end names only the one button it starts at.
      if (n <= 65) {
        t.names[n + 1] = field(line, 4);
        t.names[n + 2] = field(line, 7);
        n += 3;
      } else if (!field(line, 4).trimmed().isEmpty() || !field(line, 7).trimmed().isEmpty()) {
        leftOut << QStringLiteral("names on line %1").arg(i + 1);
      }
    }
  }
  return {};
}

// The note lines: the MIDI note each button sounds. Returns why they cannot be read.
QString readNotes(const QStringList& lines, NoteTable& t, QStringList& leftOut) {
  int n = 0;
  for (int i = kCaptionLines; i < kTableLines; ++i) {
    const QString& line = lines.at(i);
    const LineKind kind = kindOf(line);
    if (kind == LineKind::Comment) continue;
    const int count = kind == LineKind::Single ? 1 : 3;
    if (n + count > kTableSlots)
      return QStringLiteral("line %1 names more notes than there are buttons").arg(i + 1);
    const int columns[3] = {kind == LineKind::Single ? 4 : 1, 4, 7};
    for (int k = 0; k < count; ++k) {
      const QString value = field(line, columns[k]);
      const QString whole = numberText(line, columns[k]);
      if (whole != value || !isNoteNumber(value)) {
        return QStringLiteral("line %1: %2 is not a note number 0..127")
            .arg(i + 1)
            .arg(text::quoted(whole));
      }
      t.notes[n + k] = value;
    }
    if (n + count > kButtonCount) leftOut << QStringLiteral("notes on line %1").arg(i + 1);
    n += count;
  }
  return {};
}

}  // namespace

NoteTableResult parseNoteTable(const QStringList& lines, const NoteTable& previous) {
  NoteTableResult r;
  if (lines.size() < kTableLines) {
    r.problem =
        QStringLiteral("it has %1 lines, a note table needs %2").arg(lines.size()).arg(kTableLines);
    return r;
  }
  NoteTable t = previous;
  QStringList leftOut;
  r.problem = readNames(lines, t, leftOut);
  if (r.problem.isEmpty()) r.problem = readNotes(lines, t, leftOut);
  if (!r.problem.isEmpty()) return r;
  if (!leftOut.isEmpty()) {
    r.notice = QStringLiteral("%1 go past the last of %2 buttons and are left out")
                   .arg(leftOut.join(QStringLiteral(", ")))
                   .arg(kButtonCount);
  }
  r.table = t;
  return r;
}

QString tuningName(const QString& fileName) {
  if (fileName.size() < 10) return {};
  return fileName.mid(6, fileName.size() - 10);
}

}  // namespace zondrel::accordion
