/*
 * Rewrites note letters in a text for the chosen naming. "german" and "solfege" are read trimmed
 * and ignoring case, and anything else keeps letters. Solfège is French when the language file
 * name starts with "lang_fre", otherwise Spanish.
 */
#include "app/core/NoteNames.h"

#include <QRegularExpression>
#include <array>

namespace zondrel::app {

NoteNaming noteNamingFor(const QString& value, const QString& languageFile) {
  const QString v = value.trimmed().toLower();
  if (v == QStringLiteral("german")) return NoteNaming::German;
  if (v == QStringLiteral("solfege")) {
    return languageFile.startsWith(QStringLiteral("lang_fre")) ? NoteNaming::SolfegeFrench
                                                               : NoteNaming::SolfegeSpanish;
  }
  return NoteNaming::Letters;
}

QString nameNotes(const QString& text, NoteNaming naming) {
  if (naming == NoteNaming::Letters) return text;
  // The pattern matches a capital A–G with an optional # or b, not next to another letter. So "Bb"
  // is renamed, while "Dm" and "Cab" stay as they are.
  static const QRegularExpression note(QStringLiteral("(?<![A-Za-z])([A-G])([#b]?)(?![A-Za-z])"));
  // Syllables of C D E F G A B.
  static const std::array<QString, 7> french = {
      QStringLiteral("Do"),  QStringLiteral("Ré"), QStringLiteral("Mi"), QStringLiteral("Fa"),
      QStringLiteral("Sol"), QStringLiteral("La"), QStringLiteral("Si")};
  static const std::array<QString, 7> spanish = {
      QStringLiteral("Do"),  QStringLiteral("Re"), QStringLiteral("Mi"), QStringLiteral("Fa"),
      QStringLiteral("Sol"), QStringLiteral("La"), QStringLiteral("Si")};
  QString out;
  qsizetype last = 0;
  auto it = note.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    // The text between matches is copied unchanged.
    out += text.mid(last, m.capturedStart() - last);
    const QChar letter = m.captured(1).at(0);
    const QString accidental = m.captured(2);
    if (naming == NoteNaming::German) {
      // In German naming, "Bb" becomes "B", "B" becomes "H" and "B#" becomes "H#"; the other
      // letters, flats included, stay.
      if (letter == u'B') {
        out += accidental == QStringLiteral("b") ? QStringLiteral("B")
                                                 : QStringLiteral("H") + accidental;
      } else {
        out += m.captured(0);
      }
    } else {
      const int index = QStringLiteral("CDEFGAB").indexOf(letter);
      const auto& names = naming == NoteNaming::SolfegeFrench ? french : spanish;
      // For example, "F#" becomes "Fa#" and "Bb" becomes "Sib".
      out += names[static_cast<std::size_t>(index)] + accidental;
    }
    last = m.capturedEnd();
  }
  out += text.mid(last);
  return out;
}

}  // namespace zondrel::app
