#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zondrel::app {

inline constexpr int kLanguageEntries = 23;
inline constexpr int kLanguageLines = 2 * kLanguageEntries;

struct LanguageFileResult {
  // The text of entry k (1..23) at index k: the second line of each two-line entry.
  std::optional<std::array<QString, kLanguageEntries + 1>> texts;
  // The named entries after the numbered ones: a line "#@key - what it is for", then the text.
  QHash<QString, QString> named;
  QString problem;
};

// Reads the 46 lines of a language file and the named entries after them; a shorter file, or
// one with a text that cannot be shown, is refused. A file of the 46 lines alone is complete:
// texts it does not name fall back to the program's own.
LanguageFileResult parseLanguageLines(const QStringList& lines);

}  // namespace zondrel::app
