#include "editor/StepListEdit.h"

namespace zondrel::editor {

std::vector<StepRow> storeAtRow(const std::vector<StepRow>& rows, int selected,
                                const StepRow& added, bool replace) {
  std::vector<StepRow> out;
  out.reserve(rows.size() + 1);
  const auto keep = [&out](const StepRow& row) {
    if (!row.display.isEmpty()) out.push_back(row);
  };
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    if (i == selected) {
      keep(added);
      if (replace) continue;
    }
    keep(rows[static_cast<std::size_t>(i)]);
  }
  return out;
}

}  // namespace zondrel::editor
