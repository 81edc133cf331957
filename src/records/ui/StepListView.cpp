/*
 * Keeps the window's list boxes in line with the step model. ShowStepList hooks the model's change
 * callback, so EditBox follows each change. ShowLoadedRecord fills NotenSchirm with the rows and
 * ZahlenSchirm with one step number per step.
 */
#include "records/ui/StepListView.h"

#include "app/Form1.h"
#include "records/RecordFile.h"

namespace zondrel::records::ui {

namespace {

void showRows(app::ListBox* list, const StepModel& model) {
  list->clear();
  for (const StepRow& row : model.rows()) list->addRow(row.display);
}

void showSelection(app::ListBox* list, const StepModel& model) {
  list->setListIndexQuietly(model.selectedRow());
  // With nothing selected the list shows its end, where the next step goes.
  if (model.selectedRow() < 0) list->scrollToBottom();
}

}  // namespace

void ShowStepList(app::Form1& form) {
  // The callback holds form by reference, so it stays valid only while the form lives. A Rows
  // change rebuilds the list before the selection is set again, and a Pending change leaves the
  // list as it is.
  form.steps().setOnChange([&form](Change change) {
    app::ListBox* list = form.ui().EditBox;
    const StepModel& model = form.steps();
    if (change == Change::Rows) showRows(list, model);
    if (change != Change::Pending) showSelection(list, model);
  });
}

void ShowLoadedRecord(app::Form1& form) {
  app::ListBox* notes = form.ui().NotenSchirm;
  app::ListBox* numbers = form.ui().ZahlenSchirm;
  showRows(notes, form.steps());
  numbers->clear();
  for (int n = 1; n <= form.steps().count(); ++n) numbers->addRow(stepNumberText(n));
}

}  // namespace zondrel::records::ui
