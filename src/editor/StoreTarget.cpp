#include "editor/StoreTarget.h"

namespace zondrel::editor {

void StoreTarget::pick(int row) {
  if (row < 0) {
    clear();
    return;
  }
  row_ = row;
  mode_ = StoreMode::Replace;
}

void StoreTarget::switchReplaceInsert() {
  if (mode_ == StoreMode::Replace) {
    mode_ = StoreMode::Insert;
  } else if (mode_ == StoreMode::Insert) {
    mode_ = StoreMode::Replace;
  }
}

void StoreTarget::clear() {
  mode_ = StoreMode::Append;
  row_ = -1;
}

std::vector<StepRow> StoreTarget::store(const std::vector<StepRow>& rows,
                                        const StepRow& added) const {
  if (mode_ == StoreMode::Append || row_ >= static_cast<int>(rows.size())) {
    std::vector<StepRow> out = rows;
    out.push_back(added);
    return out;
  }
  return storeAtRow(rows, row_, added, mode_ == StoreMode::Replace);
}

}  // namespace zondrel::editor
