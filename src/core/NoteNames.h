#pragma once

#include <QString>

namespace zondrel::core {

// How note names are shown: the letters the files hold (C D E F G A B, "Bb", "F#"), the German
// letters (H for B, B for Bb), or the syllables Do Re Mi (French spells Ré).
enum class NoteNaming { Letters, German, SolfegeFrench, SolfegeSpanish };

// The naming a language file asks for with its "ui.noteNames" text: "letters", "german" or
// "solfege"; the language decides which syllables. Anything else keeps the letters.
NoteNaming noteNamingFor(const QString& value, const QString& languageFile);

// The text with every note name in it shown in the naming. A note name is a letter A to G,
// perhaps followed by "#" or "b", that is not part of a longer word ("BREAK" stays).
QString nameNotes(const QString& text, NoteNaming naming);

}  // namespace zondrel::core
