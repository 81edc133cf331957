#pragma once

namespace zondrel::records {

// A tempo that starts slower and rises by a step after each loop that counts, up to the tempo
// the record is meant to be played at. Tempos are the player's values (0..5000, 50 per percent).
class TempoRamp {
 public:
  // Starting tempo: this many steps below the target.
  static constexpr int kStartSteps = 10;

  // Starts from kStartSteps steps below target (never below 0).
  void begin(int target, int step);
  void stop() { active_ = false; }
  bool active() const { return active_; }
  int tempo() const { return tempo_; }
  int target() const { return target_; }
  int step() const { return step_; }
  bool reached() const { return tempo_ >= target_; }
  // A loop ended; it counts when it was clean. Returns the tempo to play on at.
  int loopEnded(bool clean);

 private:
  bool active_ = false;
  int tempo_ = 0;
  int target_ = 0;
  int step_ = 0;
};

}  // namespace zondrel::records
