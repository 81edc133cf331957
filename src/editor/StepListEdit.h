#pragma once

#include <QString>
#include <vector>

#include "records/RecordFile.h"

namespace zondrel::editor {

// One row of the step list with its three columns.
struct StepRow {
  QString display;
  records::RecordStep step;
};

// The largest list on which a step can go onto or before a selected row.
inline constexpr int kMaxRebuildRows = 199;
// Store requests allowed in one editor visit.
inline constexpr int kMaxStoreRequests = 198;

// The rows after storing a new step at a selected row: in its place (replace) or before it
// (insert). Rows whose display text is empty are left out.
std::vector<StepRow> storeAtRow(const std::vector<StepRow>& rows, int selected,
                                const StepRow& added, bool replace);

}  // namespace zondrel::editor
