#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "play/PlayedChord.h"

namespace zondrel::records {

// Keys that go down within this time of a chord's first key build that chord with it.
inline constexpr std::int64_t kChordSpreadMs = 80;

// What one recorder tick writes into the step list, in order.
struct TakeStep {
  enum class Kind {
    Chord,        // append a chord step of these buttons
    Pause,        // append a play pause: the chord written last is still held
    CompleteLast  // the chord step written last gets these buttons: keys it was still being
                  // built from went down just after its tick
  };
  Kind kind = Kind::Chord;
  std::vector<int> buttons;  // 0..67, the push side from 34 on
  bool operator==(const TakeStep&) const = default;
};

// A live recording between its ticks. Every chord keyboard play sounds is kept, in the order it
// was played, and written at the next tick, so a chord shorter than a tick and several chords
// between two ticks all become steps. Keys pressed one after another within kChordSpreadMs make
// one chord; letting go of some keys of a chord plays nothing new. At a tick without a new chord,
// the chord held is a play pause when it was written last, and a chord step when it is what is
// left of a chord after some keys were let go.
class TakeRecorder {
 public:
  // A new take, with these buttons already held.
  void begin(const play::PlayedChord& held);
  // Keyboard play sounds another chord at nowMs; an empty one when every key is up.
  void chordSounded(const play::PlayedChord& chord, std::int64_t nowMs);
  // The steps one tick writes.
  std::vector<TakeStep> tick();
  // The recording stops: the chords played since the last tick, which no tick will write now.
  std::vector<TakeStep> finish();

 private:
  // The completion of the last step and the chords played since, written now.
  std::vector<TakeStep> writePlayed();

  struct Building {
    std::int64_t startMs = 0;
    bool written = false;  // a tick wrote it already
  };

  play::PlayedChord held_;
  std::vector<play::PlayedChord> played_;  // since the last tick
  std::optional<Building> building_;       // the chord played last, while keys may still join it
  std::optional<play::PlayedChord> completed_;
  std::optional<play::PlayedChord> written_;  // the chord of the last chord step written
};

}  // namespace zondrel::records
