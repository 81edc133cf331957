#pragma once

#include <cstdint>

namespace zondrel::play {

// Milliseconds on the monotonic clock.
std::int64_t steadyMs();

// Counts keyboard play's idle polls by time, so that the poll need not run on a timer while no
// key is held. Polls run on key events and on the timer; each one takes the tick of the poll
// interval it stands for: at least the next one, and as many as have passed since the count
// restarted, but never one past a tick at which the idle count reaches the reset.
class PollSchedule {
 public:
  // The count is `idle` at nowMs: entering keyboard play, or a poll that saw a key held.
  void restart(int idle, std::int64_t nowMs);
  // Takes the tick a poll at nowMs stands for; answers the idle count before it.
  int takeTick(std::int64_t nowMs, int intervalMs);
  // The idle count after the last tick taken.
  int idle() const { return countAfter(ticks_); }
  // Milliseconds from nowMs until the tick at which the idle count next reaches the reset.
  std::int64_t msUntilIdleReset(std::int64_t nowMs, int intervalMs) const;

 private:
  int countAfter(std::int64_t ticks) const;
  std::int64_t nextResetTick() const;

  int base_ = 0;
  std::int64_t baseAt_ = 0;
  std::int64_t ticks_ = 0;
};

}  // namespace zondrel::play
