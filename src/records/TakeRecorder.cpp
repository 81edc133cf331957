#include "records/TakeRecorder.h"

#include <algorithm>
#include <utility>

namespace zondrel::records {

namespace {

// Every button of part is also in whole.
bool contains(const play::PlayedChord& whole, const play::PlayedChord& part) {
  return std::includes(whole.buttons.begin(), whole.buttons.end(), part.buttons.begin(),
                       part.buttons.end());
}

}  // namespace

void TakeRecorder::begin(const play::PlayedChord& held) {
  *this = TakeRecorder{};
  held_ = held;
}

void TakeRecorder::chordSounded(const play::PlayedChord& chord, std::int64_t nowMs) {
  if (chord == held_) return;
  const play::PlayedChord before = std::exchange(held_, chord);
  if (contains(before, chord)) {
    // Keys let go: the chord being built is complete.
    building_.reset();
    return;
  }
  if (building_ && nowMs - building_->startMs <= kChordSpreadMs && contains(chord, before)) {
    if (building_->written) {
      completed_ = chord;
    } else {
      played_.back() = chord;
    }
    return;
  }
  played_.push_back(chord);
  building_ = Building{nowMs, false};
}

std::vector<TakeStep> TakeRecorder::writePlayed() {
  std::vector<TakeStep> out;
  if (completed_) {
    out.push_back({TakeStep::Kind::CompleteLast, completed_->buttons});
    written_ = std::exchange(completed_, std::nullopt);
  }
  // Only the step the last tick wrote may still be completed.
  if (building_ && building_->written) building_.reset();
  for (const play::PlayedChord& chord : played_) {
    out.push_back({TakeStep::Kind::Chord, chord.buttons});
  }
  if (!played_.empty()) {
    written_ = played_.back();
    played_.clear();
    if (building_) building_->written = true;
  }
  return out;
}

std::vector<TakeStep> TakeRecorder::finish() {
  std::vector<TakeStep> out = writePlayed();
  begin({});
  return out;
}

std::vector<TakeStep> TakeRecorder::tick() {
  const bool newChords = !played_.empty();
  std::vector<TakeStep> out = writePlayed();
  if (newChords) return out;
  if (held_.empty()) {
    written_.reset();
  } else if (written_ == held_) {
    out.push_back({TakeStep::Kind::Pause, {}});
  } else {
    out.push_back({TakeStep::Kind::Chord, held_.buttons});
    written_ = held_;
  }
  return out;
}

}  // namespace zondrel::records
