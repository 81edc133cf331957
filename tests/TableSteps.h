#pragma once

#include <initializer_list>

#include "accordion/NoteTable.h"
#include "records/Step.h"
#include "text/TextFile.h"

namespace zondrel::test {

// The shipped G-C-F note table.
inline accordion::NoteTable gcfTable() {
  const auto lines =
      text::readTextLines(QStringLiteral(ZONDREL_SOURCE_DATA_DIR "/Notes/Notes_G-C-F.txt"));
  return *accordion::parseNoteTable(*lines, {}).table;
}

// A chord step of these buttons, named as the table names them.
inline records::Step chord(std::initializer_list<int> buttons, const accordion::NoteTable& t) {
  records::RecordStep s;
  for (int b : buttons) {
    s.buttons += QStringLiteral("%1/").arg(b, 2, 10, QLatin1Char('0'));
    s.notes += t.names[static_cast<std::size_t>(b)] + QLatin1Char('/');
  }
  return records::Step::fromColumns(s);
}

}  // namespace zondrel::test
