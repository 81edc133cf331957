#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "play/PlayedChord.h"
#include "records/Step.h"

namespace zondrel::records {

// Which hand's buttons practice waits for: both, the treble only (the program plays the bass)
// or the bass only (the program plays the melody).
enum class Hands { Both, Right, Left };
// The hand after this one, round again: both, the right, the left.
constexpr Hands nextHands(Hands hands) {
  return hands == Hands::Both ? Hands::Right : hands == Hands::Right ? Hands::Left : Hands::Both;
}

// What a chord the learner sounds means for the step waited for.
enum class Verdict {
  Right,           // exactly the step's buttons in its direction: move on
  WrongButton,     // a button the step does not hold
  WrongDirection,  // the step's buttons on the other side of the bellows
  Partial,         // some of the step's buttons, none wrong: the chord is still being formed
  Released,        // no button held
  Ignored          // nothing waited for, the same chord again, or the last right one let go
};

struct Judgement {
  Verdict verdict = Verdict::Ignored;
  std::vector<int> wrongButtons;  // the buttons to flash
};

struct WaitCounts {
  int steps = 0;     // steps played right
  int firstTry = 0;  // of them, right without a wrong note or bellows error before
  int wrongNotes = 0;
  int bellowsErrors = 0;
  std::int64_t ms = 0;  // from the start of the run to its end
  int firstTryPercent() const { return steps == 0 ? 0 : firstTry * 100 / steps; }
};

// Judges the learner's chords against the step waited for and counts the run. Each wrong
// button counts once per attempt (until every button is let go); so does a bellows error. Only
// new presses are judged: a button held on from the chord judged right, on either side of the
// bellows, is never wrong, though the step is right only when exactly its buttons sound.
class WaitJudge {
 public:
  using Clock = std::function<std::int64_t()>;
  explicit WaitJudge(Clock clock);

  // A new run: counts at zero, the clock starts.
  void begin();
  // Ends the run: the time stops.
  void finish();
  bool running() const { return running_; }

  // The buttons of a chord step that the hands play, sorted: the treble's within 0..67 for
  // which playable says yes, and the bass buttons as their indices after the treble's.
  static std::vector<int> targetOf(const Step& step, const std::function<bool(int)>& playable,
                                   Hands hands = Hands::Both);
  // Waits for these buttons; false (nothing waited for) when there are none.
  bool waitFor(std::vector<int> target);
  void stopWaiting() { target_.clear(); }
  bool waiting() const { return !target_.empty(); }
  const std::vector<int>& target() const { return target_; }
  // Whether the target lies on the push side.
  bool targetPush() const;

  Judgement judge(const play::PlayedChord& chord);

  const WaitCounts& counts() const { return counts_; }
  // The time of the run so far, or of the whole run once it is finished.
  std::int64_t elapsedMs() const { return running_ ? clock_() - startedAt_ : counts_.ms; }
  // Whether no error was counted since the last call; starts the next count.
  bool takeCleanSinceLast();

 private:
  void countWrong(const std::vector<int>& wrong);
  Clock clock_;
  bool running_ = false;
  std::int64_t startedAt_ = 0;
  std::vector<int> target_;
  WaitCounts counts_;
  bool stepHadError_ = false;
  bool errorSinceLast_ = false;
  play::PlayedChord last_;
  // Places in the group (0..33) of the last right chord's buttons that have been held since,
  // on either side of the bellows: they are no new press, so never a wrong note.
  std::vector<int> heldOver_;
  std::vector<int> wrongSeen_;
  bool bellowsSeen_ = false;
};

}  // namespace zondrel::records
