#include "core/NoteNames.h"

#include <array>

namespace zondrel::core {

NoteNaming noteNamingFor(const QString& value, const QString& languageFile) {
  const QString v = value.trimmed().toLower();
  if (v == QStringLiteral("german")) return NoteNaming::German;
  if (v == QStringLiteral("solfege")) {
    return languageFile.startsWith(QStringLiteral("lang_fre")) ? NoteNaming::SolfegeFrench
                                                               : NoteNaming::SolfegeSpanish;
  }
  return NoteNaming::Letters;
}

namespace {

bool isAsciiLetter(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// How many characters of the note name start at i: 0 when none does, 1 for a bare letter, 2 with
// its accidental. The name may not touch a letter on either side.
qsizetype noteNameLength(const QString& text, qsizetype i) {
  const QChar c = text.at(i);
  if (c < u'A' || c > u'G' || (i > 0 && isAsciiLetter(text.at(i - 1)))) return 0;
  const auto letterAt = [&text](qsizetype j) {
    return j < text.size() && isAsciiLetter(text.at(j));
  };
  const bool accidental = i + 1 < text.size() && (text.at(i + 1) == u'#' || text.at(i + 1) == u'b');
  if (accidental && !letterAt(i + 2)) return 2;
  return letterAt(i + 1) ? 0 : 1;
}

}  // namespace

// A plain scan: lists of hundreds of steps pass every row through here.
QString nameNotes(const QString& text, NoteNaming naming) {
  if (naming == NoteNaming::Letters) return text;
  // Syllables of C D E F G A B.
  static const std::array<QString, 7> french = {
      QStringLiteral("Do"),  QStringLiteral("Ré"), QStringLiteral("Mi"), QStringLiteral("Fa"),
      QStringLiteral("Sol"), QStringLiteral("La"), QStringLiteral("Si")};
  static const std::array<QString, 7> spanish = {
      QStringLiteral("Do"),  QStringLiteral("Re"), QStringLiteral("Mi"), QStringLiteral("Fa"),
      QStringLiteral("Sol"), QStringLiteral("La"), QStringLiteral("Si")};
  QString out;
  out.reserve(text.size() + 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = noteNameLength(text, i);
    const QChar letter = text.at(i);
    if (length == 0) {
      out += letter;
      continue;
    }
    const QStringView accidental = QStringView(text).mid(i + 1, length - 1);
    if (naming == NoteNaming::German) {
      if (letter == u'B') {
        if (accidental == u"b") {
          out += u'B';
        } else {
          out += u'H';
          out += accidental;
        }
      } else {
        out += QStringView(text).mid(i, length);
      }
    } else {
      const int index = static_cast<int>(QStringView(u"CDEFGAB").indexOf(letter));
      const auto& names = naming == NoteNaming::SolfegeFrench ? french : spanish;
      out += names[static_cast<std::size_t>(index)];
      out += accidental;
    }
    i += length - 1;
  }
  return out;
}

}  // namespace zondrel::core
