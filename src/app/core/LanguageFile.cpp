#include "app/core/LanguageFile.h"

namespace zondrel::app {

LanguageFileResult parseLanguageLines(const QStringList& lines) {
  LanguageFileResult r;
  if (lines.size() < kLanguageLines) {
    r.problem = QStringLiteral("it has %1 of %2 lines").arg(lines.size()).arg(kLanguageLines);
    return r;
  }
  std::array<QString, kLanguageEntries + 1> texts;
  for (int k = 1; k <= kLanguageEntries; ++k)
    texts[static_cast<std::size_t>(k)] = lines.at(2 * k - 1);
  r.texts = texts;
  return r;
}

}  // namespace zondrel::app
