#include "app/library/StepListView.h"

#include "app/Form1.h"
#include "records/RecordFile.h"

namespace zondrel::app::library {

// The rules this part of the window shows, by their own names.
using namespace zondrel::records;

namespace {

void showRows(app::ListBox* list, const StepModel& model) {
  list->clear();
  for (const StepRow& row : model.rows()) list->addRow(row.display);
}

// A row added at the end is added to the list, which then shows its end; any other change
// redraws the list from its first row.
void showChangedRows(app::ListBox* list, const StepModel& model) {
  const int shown = list->rowCount();
  bool appended = shown + 1 == model.count();
  for (int i = 0; appended && i < shown; ++i) appended = list->row(i) == model.row(i).display;
  if (!appended) {
    showRows(list, model);
    return;
  }
  list->addRow(model.row(shown).display);
  list->scrollToBottom();
}

// The editor's three captions of the step under construction.
void showPending(app::Form1& form, const PendingStep& pending) {
  form.ui().EditorTMP->setCaption(pending.display);
  form.ui().EditorTMP2->setCaption(pending.notes);
  form.ui().EditorTMP3->setCaption(pending.buttons);
}

}  // namespace

void ShowStepList(app::Form1& form) {
  form.steps().setOnChange([&form](Change change) {
    app::ListBox* list = form.ui().EditBox;
    const StepModel& model = form.steps();
    if (change == Change::Rows) showChangedRows(list, model);
    if (change == Change::Pending) showPending(form, model.pending());
    if (change != Change::Pending) list->setListIndexQuietly(model.selectedRow());
  });
}

void ShowLoadedRecord(app::Form1& form) {
  app::ListBox* notes = form.ui().NotenSchirm;
  app::ListBox* numbers = form.ui().ZahlenSchirm;
  showRows(notes, form.steps());
  numbers->clear();
  for (int n = 1; n <= form.steps().count(); ++n) numbers->addRow(stepNumberText(n));
}

}  // namespace zondrel::app::library
