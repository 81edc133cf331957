#include "core/LanguageFile.h"

#include "text/TextFile.h"

namespace zondrel::core {

namespace {

// The text of line (counted from 1) of the entry, cut when it is too long.
QString takeText(const QString& text, int line, const QString& entry, LanguageFileResult& r) {
  if (text.size() <= kMaxLanguageText) return text;
  if (r.cutTexts++ == 0) {
    r.firstCutLine = line;
    r.firstCutEntry = entry;
  }
  const qsizetype keep =
      text.at(kMaxLanguageText - 1).isHighSurrogate() ? kMaxLanguageText - 1 : kMaxLanguageText;
  return text.left(keep) + QChar(0x2026);
}

}  // namespace

LanguageFileResult parseLanguageLines(const QStringList& lines) {
  LanguageFileResult r;
  if (lines.size() < kLanguageLines) {
    r.problem = QStringLiteral("it has %1 of %2 lines").arg(lines.size()).arg(kLanguageLines);
    return r;
  }
  std::array<QString, kLanguageEntries + 1> texts;
  for (int k = 1; k <= kLanguageEntries; ++k) {
    const QString text = takeText(lines.at(2 * k - 1), 2 * k, QStringLiteral("#%1").arg(k), r);
    if (!text::isPrintable(text)) {
      r.problem = QStringLiteral("line %1 holds characters that cannot be shown: %2")
                      .arg(2 * k)
                      .arg(text::quoted(text));
      return r;
    }
    texts[static_cast<std::size_t>(k)] = text;
  }
  for (int i = kLanguageLines; i + 1 < lines.size(); ++i) {
    const QString& line = lines.at(i);
    if (!line.startsWith(QStringLiteral("#@"))) continue;
    const qsizetype space = line.indexOf(QLatin1Char(' '), 2);
    const QString key = line.mid(2, space < 0 ? -1 : space - 2);
    if (key.isEmpty()) continue;
    const QString text = takeText(lines.at(i + 1), i + 2, key, r);
    if (!text::isPrintable(text)) {
      r.problem = QStringLiteral("line %1 holds characters that cannot be shown: %2")
                      .arg(i + 2)
                      .arg(text::quoted(text));
      return r;
    }
    r.named.insert(key, text);
    ++i;
  }
  r.texts = texts;
  return r;
}

}  // namespace zondrel::core
