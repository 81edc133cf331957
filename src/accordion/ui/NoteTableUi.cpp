/*
 * Loads the note table file named in the application state and puts it on the form's key buttons.
 * On any failure it reports it through the form and leaves the state unchanged. On success it
 * takes the new names and notes, captions every button, shows the tuning name and resets the key
 * font size.
 */
#include "accordion/ui/NoteTableUi.h"

#include "accordion/Grid.h"
#include "accordion/NoteTable.h"
#include "app/Form1.h"
#include "app/controls/ControlBase.h"
#include "app/core/TextFile.h"

namespace zondrel::accordion::ui {

namespace {
constexpr double kKeyFontPoints = 12;
}

bool LoadNoteTable(app::Form1& form) {
  app::AppState& s = form.state();
  const QString relative = QStringLiteral("Notes/") + s.noteTableFile;
  auto fail = [&](const QString& why) {
    form.notify(QStringLiteral("Note table %1: %2; the previous table stays.").arg(relative, why));
    return false;
  };
  // Matches tuningName, which gives nothing for names under 10 characters, so a table is never
  // loaded without a tuning to show.
  if (s.noteTableFile.size() < 10)
    return fail(QStringLiteral("the name is too short to name a tuning"));
  QString error;
  const auto lines = app::readTextLines(form.work().path(relative), &error);
  if (!lines) return fail(error);

  // The parser starts from the current names and notes, so slots the file does not fill keep their
  // present values.
  NoteTable previous;
  previous.names = s.noteNames;
  previous.notes = s.buttonNotes;
  const NoteTableResult r = parseNoteTable(*lines, previous);
  if (!r.table) return fail(r.problem);

  // State changes only after the parse has succeeded; each return before this point leaves both
  // arrays as they were.
  s.noteNames = r.table->names;
  s.buttonNotes = r.table->notes;
  for (int i = 0; i < kButtonCount; ++i) {
    form.Keys(i)->setCaption(s.noteNames[static_cast<std::size_t>(i)]);
  }
  form.label(QStringLiteral("AccorTyp"))->setCaption(tuningName(s.noteTableFile));
  for (int i = 0; i < kButtonCount; ++i) app::setFontPoints(form.Keys(i), kKeyFontPoints);
  return true;
}

// Gives every key the background colour held in the state and a bold font, clearing any colouring
// set earlier.
void ResetKeyColours(app::Form1& form) {
  for (int i = 0; i < kButtonCount; ++i) {
    form.Keys(i)->setBackColor(form.state().keyColour);
    app::setFontBold(form.Keys(i), true);
  }
}

}  // namespace zondrel::accordion::ui
