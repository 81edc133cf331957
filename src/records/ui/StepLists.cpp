/*
 * Keeps three list boxes row-aligned: the display texts, the notes and the buttons of each step.
 * Every edit applies the same row operation to all three in that order. A read takes the row from
 * whichever box holds the wanted column, and step() joins the buttons and notes of one row.
 */
#include "records/ui/StepLists.h"

#include "app/controls/ListBox.h"

namespace zondrel::records::ui {

StepLists::StepLists(app::ListBox* display, app::ListBox* notes, app::ListBox* buttons)
    : display_(display), notes_(notes), buttons_(buttons) {}

// The count comes from notes_ alone and relies on the three boxes always holding the same number
// of rows.
int StepLists::count() const {
  return notes_->rowCount();
}

QString StepLists::display(int row) const {
  return display_->row(row);
}

RecordStep StepLists::step(int row) const {
  return {buttons_->row(row), notes_->row(row)};
}

void StepLists::append(const QString& display, const RecordStep& step) {
  display_->addRow(display);
  notes_->addRow(step.notes);
  buttons_->addRow(step.buttons);
}

void StepLists::insert(int row, const QString& display, const RecordStep& step) {
  display_->insertItem(row, display);
  notes_->insertItem(row, step.notes);
  buttons_->insertItem(row, step.buttons);
}

void StepLists::replace(int row, const QString& display, const RecordStep& step) {
  display_->setRow(row, display);
  notes_->setRow(row, step.notes);
  buttons_->setRow(row, step.buttons);
}

void StepLists::remove(int row) {
  display_->removeRow(row);
  notes_->removeRow(row);
  buttons_->removeRow(row);
}

void StepLists::clear() {
  display_->clear();
  notes_->clear();
  buttons_->clear();
}

}  // namespace zondrel::records::ui
