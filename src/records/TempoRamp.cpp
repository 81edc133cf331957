#include "records/TempoRamp.h"

#include <algorithm>

namespace zondrel::records {

void TempoRamp::begin(int target, int step) {
  active_ = true;
  target_ = target;
  step_ = std::max(step, 1);
  tempo_ = std::max(0, target - kStartSteps * step_);
}

int TempoRamp::loopEnded(bool clean) {
  if (active_ && clean) tempo_ = std::min(target_, tempo_ + step_);
  return tempo_;
}

}  // namespace zondrel::records
