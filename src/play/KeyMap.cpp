/*
 * Reads the 68 button captions from a key map file of at least 26 lines, by the position of each
 * character on its line, then checks that the lines read can be shown.
 */
#include "play/KeyMap.h"

#include "text/TextFile.h"

namespace zondrel::play {

namespace {
QString character(const QString& line, int position) {
  // position is counted from 1. A line too short gives an empty caption.
  return line.mid(position - 1, 1);
}
}  // namespace

KeyMapResult parseKeyMap(const QStringList& lines) {
  KeyMapResult r;
  if (lines.size() < kKeyMapLines) {
    r.problem =
        QStringLiteral("it has %1 lines, a key map needs %2").arg(lines.size()).arg(kKeyMapLines);
    return r;
  }
  std::array<QString, 68> c;
  for (int m = 1; m <= 11; ++m) {
    for (int k = 0; k < 3; ++k) {
      c[static_cast<std::size_t>(3 * m - 3 + k)] = character(lines.at(m - 1), k + 1);
      c[static_cast<std::size_t>(3 * (m + 14) - 11 + k)] = character(lines.at(m + 13), k + 1);
    }
  }
  c[33] = character(lines.at(12), 2);
  c[67] = character(lines.at(25), 2);
  for (int i = 0; i < kKeyMapLines; ++i) {
    if (i == 11 || i == 13) continue;  // lines 12 and 14 are not read
    // Only the first three characters of each line are checked.
    if (!text::isPrintable(lines.at(i).left(3))) {
      r.problem = QStringLiteral("line %1 holds characters that cannot be shown: %2")
                      .arg(i + 1)
                      .arg(text::quoted(lines.at(i)));
      return r;
    }
  }
  r.captions = c;
  return r;
}

}  // namespace zondrel::play
