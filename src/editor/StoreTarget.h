#pragma once

#include <vector>

#include "editor/StepListEdit.h"

namespace zondrel::editor {

// Where the next stored step goes: after the last row, onto the picked row or before it.
enum class StoreMode { Append, Replace, Insert };

// The editor's row choice. Only rows the user picks count: rows the program selects to follow a
// chord test or a recording never reach it. The caption over the store button and the store
// itself both read mode(), so what the user is told is what the store does.
class StoreTarget {
 public:
  StoreMode mode() const { return mode_; }
  // The picked row, -1 when appending.
  int row() const { return row_; }

  // The user picked a row (-1: none). A pick always starts in replace.
  void pick(int row);
  // Replace becomes insert and insert replace; appending stays appending.
  void switchReplaceInsert();
  void clear();

  // The rows with added stored where mode() says. A picked row the list no longer has appends.
  // Replace and insert rebuild the list, which drops rows with an empty display text.
  std::vector<StepRow> store(const std::vector<StepRow>& rows, const StepRow& added) const;

 private:
  StoreMode mode_ = StoreMode::Append;
  int row_ = -1;
};

}  // namespace zondrel::editor
