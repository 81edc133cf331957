#pragma once

#include "records/RecordFile.h"

namespace zondrel::app {
class ListBox;
}

namespace zondrel::records::ui {

// The step list on screen: the shown list of display texts and the two hidden column lists.
// Every change goes through here, to the same row of all three, so they cannot fall out of step.
class StepLists {
 public:
  StepLists(app::ListBox* display, app::ListBox* notes, app::ListBox* buttons);

  int count() const;
  QString display(int row) const;
  RecordStep step(int row) const;

  void append(const QString& display, const RecordStep& step);
  void insert(int row, const QString& display, const RecordStep& step);
  void replace(int row, const QString& display, const RecordStep& step);
  void remove(int row);
  void clear();

 private:
  app::ListBox* display_;
  app::ListBox* notes_;
  app::ListBox* buttons_;
};

}  // namespace zondrel::records::ui
