#include "app/board/NoteTableUi.h"

#include "accordion/Grid.h"
#include "accordion/NoteTable.h"
#include "accordion/RowNotation.h"
#include "app/Form1.h"
#include "app/controls/ControlBase.h"
#include "text/TextFile.h"

namespace zondrel::app::board {

// The rules this part of the window shows, by their own names.
using namespace zondrel::accordion;

namespace {
constexpr double kKeyFontPoints = 12;
}  // namespace

bool LoadNoteTable(app::Form1& form) {
  core::AppState& s = form.state();
  const QString relative = QStringLiteral("Notes/") + s.noteTableFile;
  auto fail = [&](const QString& why) {
    form.notify(form.text("ui.msg.noteTable").arg(text::quoted(relative), why),
                core::NoticeTopic::NoteTable);
    return false;
  };
  if (!text::isPlainFileName(s.noteTableFile))
    return fail(QStringLiteral("the name is not a file name in Notes/"));
  if (s.noteTableFile.size() < 10)
    return fail(QStringLiteral("the name is too short to name a tuning"));
  QString error;
  const auto lines = text::readTextLines(form.work().path(relative), &error);
  if (!lines) return fail(error);

  NoteTable previous;
  previous.names = s.noteNames;
  previous.notes = s.buttonNotes;
  const NoteTableResult r = parseNoteTable(*lines, previous);
  if (!r.table) return fail(r.problem);
  if (!r.notice.isEmpty()) form.notify(form.text("ui.msg.noteTableNotice").arg(relative, r.notice));

  s.noteNames = r.table->names;
  s.buttonNotes = r.table->notes;
  s.keysShowLetters = false;
  for (int i = 0; i < kButtonCount; ++i) {
    form.Keys(i)->setCaption(s.noteNames[static_cast<std::size_t>(i)]);
  }
  form.ui().AccorTyp->setCaption(tuningName(s.noteTableFile));
  for (int i = 0; i < kButtonCount; ++i) app::setFontPoints(form.Keys(i), kKeyFontPoints);
  form.resolveNotice(core::NoticeTopic::NoteTable);
  return true;
}

void ResetKeyColours(app::Form1& form) {
  for (int i = 0; i < kButtonCount; ++i) {
    form.Keys(i)->setBackColor(form.state().keyColour);
    app::setFontBold(form.Keys(i), true);
  }
}

void NoteList_Click(app::Form1& form) {
  core::AppState& s = form.state();
  const QString chosen = form.ui().NoteList->fileName();
  if (chosen.isEmpty()) return;
  const QString previous = s.noteTableFile;
  s.noteTableFile = chosen;
  form.clearAccordDisplay();
  // A refused table keeps the previous one, under its own name.
  if (!LoadNoteTable(form)) s.noteTableFile = previous;
  for (app::ListBox* list : {form.ui().NotenSchirm, form.ui().ZahlenSchirm}) {
    list->clear();
    list->hide();
  }
  form.hideMarkers();
  form.ui().Label2->setCaption(QString());
  form.player().unload();
  if (form.mode() == core::ProgramMode::KeyboardPlay) return;
  form.setModeCaption(QStringLiteral("FREE PLAY"), app::kModeCaptionPoints);
}

void OrvezFormat_Click(app::Form1& form) {
  if (!form.ui().OrvezFormat->value()) {
    LoadNoteTable(form);
    for (int i = 0; i < kButtonCount; ++i) app::setFontPoints(form.Keys(i), kKeyFontPoints);
    return;
  }
  const QString tuning = form.ui().AccorTyp->caption();
  const auto rows = splitRowNames(tuning);
  if (!rows) return;  // a tuning name without row names leaves the captions as they are
  const auto captions = rowNumberCaptions(*rows);
  for (int i = 0; i < kButtonCount; ++i)
    form.Keys(i)->setCaption(captions[static_cast<std::size_t>(i)]);
  if (const auto points = rowNumberFontPoints(tuning)) {
    for (int i = 0; i < kButtonCount; ++i) app::setFontPoints(form.Keys(i), *points);
  }
}

}  // namespace zondrel::app::board
