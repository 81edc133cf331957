#pragma once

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
  QString problem;
};

// Reads the 46 lines of a language file; a shorter file, or one with a text that cannot be
// shown, is refused.
LanguageFileResult parseLanguageLines(const QStringList& lines);

}  // namespace zondrel::app
