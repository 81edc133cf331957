#pragma once

namespace zondrel::records {
class StepModel;
}

namespace zondrel::app {
class ListBox;
}

namespace zondrel::app::library {

// The rows of the step model, from the first.
void showRows(ListBox& list, const records::StepModel& model);
// A row added at the end is added to the list, which then shows its end; any other change
// redraws the list from its first row.
void showChangedRows(ListBox& list, const records::StepModel& model);
// The two display lists of a loaded record: the rows of the model and their step numbers.
void showLoadedRecord(ListBox& rows, ListBox& numbers, const records::StepModel& model);

}  // namespace zondrel::app::library
