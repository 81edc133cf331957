#include "play/PollSchedule.h"

#include <algorithm>
#include <chrono>

#include "play/ChordLogic.h"

namespace zondrel::play {

namespace {
// After the wrap the count runs 0..kIdleWrap again.
constexpr std::int64_t kCycle = kIdleWrap + 1;
}  // namespace

std::int64_t steadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void PollSchedule::restart(int idle, std::int64_t nowMs) {
  base_ = idle;
  baseAt_ = nowMs;
  ticks_ = 0;
}

int PollSchedule::countAfter(std::int64_t ticks) const {
  const std::int64_t sum = base_ + ticks;
  if (sum <= kIdleWrap) return static_cast<int>(sum);
  return static_cast<int>((sum - kCycle) % kCycle);
}

std::int64_t PollSchedule::nextResetTick() const {
  const std::int64_t sum = base_ + ticks_;
  if (sum < kIdleReset) return kIdleReset - base_;
  const std::int64_t firstAfterWrap = kCycle + kIdleReset;
  if (sum < firstAfterWrap) return firstAfterWrap - base_;
  return firstAfterWrap + kCycle * ((sum - firstAfterWrap) / kCycle + 1) - base_;
}

int PollSchedule::takeTick(std::int64_t nowMs, int intervalMs) {
  const std::int64_t interval = std::max(1, intervalMs);
  const std::int64_t elapsed = std::max<std::int64_t>(0, nowMs - baseAt_);
  const std::int64_t byTime = (elapsed + interval - 1) / interval;
  ticks_ = std::min(std::max(ticks_ + 1, byTime), nextResetTick());
  return countAfter(ticks_ - 1);
}

std::int64_t PollSchedule::msUntilIdleReset(std::int64_t nowMs, int intervalMs) const {
  const std::int64_t due = baseAt_ + nextResetTick() * std::max(1, intervalMs);
  return std::max<std::int64_t>(0, due - nowMs);
}

}  // namespace zondrel::play
