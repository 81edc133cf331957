#include "app/library/StepListView.h"

#include "app/controls/ListBox.h"
#include "records/RecordFile.h"
#include "records/StepModel.h"

namespace zondrel::app::library {

// The rules this part of the window shows, by their own names.
using namespace zondrel::records;

void showRows(ListBox& list, const StepModel& model) {
  list.clear();
  for (const StepRow& row : model.rows()) list.addRow(row.display);
}

void showChangedRows(ListBox& list, const StepModel& model) {
  const int shown = list.rowCount();
  bool appended = shown + 1 == model.count();
  for (int i = 0; appended && i < shown; ++i) appended = list.row(i) == model.row(i).display;
  if (!appended) {
    showRows(list, model);
    return;
  }
  list.addRow(model.row(shown).display);
  list.scrollToBottom();
}

void showLoadedRecord(ListBox& rows, ListBox& numbers, const StepModel& model) {
  showRows(rows, model);
  numbers.clear();
  for (int n = 1; n <= model.count(); ++n) numbers.addRow(stepNumberText(n));
}

}  // namespace zondrel::app::library
