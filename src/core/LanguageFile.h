#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zondrel::core {

inline constexpr int kLanguageEntries = 23;
inline constexpr int kLanguageLines = 2 * kLanguageEntries;
// The longest text a language file gives a caption, a tooltip or a message; a longer one is cut
// there. Every shipped text is far shorter, and no control shows more.
inline constexpr qsizetype kMaxLanguageText = 2000;

struct LanguageFileResult {
  // The text of entry k (1..23) at index k: the second line of each two-line entry.
  std::optional<std::array<QString, kLanguageEntries + 1>> texts;
  // The named entries after the numbered ones: a line "#@key - what it is for", then the text.
  QHash<QString, QString> named;
  QString problem;
  // The texts that were cut to kMaxLanguageText, and where the first of them stands: its line and
  // its entry ("ui.mode.freePlay", or "#6" for a numbered one).
  int cutTexts = 0;
  int firstCutLine = 0;
  QString firstCutEntry;
};

// Reads the 46 lines of a language file and the named entries after them; a shorter file, or
// one with a text that cannot be shown, is refused. A file of the 46 lines alone is complete:
// texts it does not name fall back to the program's own. A text longer than kMaxLanguageText is
// cut there, with "…" after it.
LanguageFileResult parseLanguageLines(const QStringList& lines);

}  // namespace zondrel::core
