#include "records/Player.h"

#include <algorithm>

namespace zondrel::records {

namespace {

// The kind of tick the step makes. An instrument step takes no tick of its own unless the
// instrument is fixed: it adds its instrument to the tick and returns false.
bool takeStepKind(Tick& t, bool fixedInstrument) {
  switch (t.step.kind) {
    case StepKind::PauseMute:
      t.kind = Tick::Kind::PauseMute;
      return true;
    case StepKind::PauseRing:
      t.kind = Tick::Kind::PauseRing;
      return true;
    case StepKind::Instrument:
      if (fixedInstrument) {
        t.kind = Tick::Kind::InstrumentFixed;
        return true;
      }
      t.instruments.push_back({false, t.step.instrument, true});
      return false;
    case StepKind::Chord:
      t.kind = Tick::Kind::Chord;
      return true;
  }
  return false;
}

}  // namespace

void Player::loadRecord(const std::vector<Step>& steps, int stepCount) {
  steps_ = steps;
  firstPosition_ = 1;
  stepCount_ = stepCount;
  position_ = 0;
  direction_ = 1;
  endReached_ = false;
  hasRecord_ = true;
  started_ = false;
  section_.reset();
}

void Player::setSection(int first, int last) {
  if (first > last) std::swap(first, last);
  first = std::max(first, 1);
  last = std::min(last, stepCount_ - 1);
  if (first > last) {
    section_.reset();
    return;
  }
  section_ = Section{first, last};
}

std::optional<Tick> Player::sectionTurn() {
  const auto [first, last] = *section_;
  if (direction_ > 0 && position_ < first) position_ = first;
  if (direction_ < 0 && position_ > last) position_ = last;
  Tick t;
  if (position_ > last) {
    if (mode_ == PlayMode::Repeat) {
      position_ = last + 1;
      direction_ = -1;
    } else {
      position_ = first - 1;
      t.loopEnded = true;
    }
  } else if (position_ < first) {
    position_ = first - 1;
    direction_ = 1;
    t.loopEnded = true;
  } else {
    return std::nullopt;
  }
  t.position = position_;
  return t;
}

void Player::start() {
  if (started_) return;
  started_ = true;
  position_ = -1;
}

void Player::rewind() {
  direction_ = 1;
  position_ = 0;
}

void Player::endChordTest() {
  if (mode_ == PlayMode::ChordTest) mode_ = modeBeforeTest_;
}

void Player::loadChordTest(const std::vector<Step>& rows, int testStart) {
  steps_ = rows;
  steps_.push_back(Step{});
  firstPosition_ = 0;
  stepCount_ = static_cast<int>(rows.size()) + 1;
  position_ = testStart == 0 ? -1 : testStart;
  if (mode_ != PlayMode::ChordTest) modeBeforeTest_ = mode_;
  mode_ = PlayMode::ChordTest;
}

void Player::changeTempo(int steps) {
  tempo_ = std::clamp(tempo_ + steps * kTempoStep, 0, kMaxTempo);
}

Step Player::stepAt(int position) const {
  const int i = position - firstPosition_;
  return i >= 0 && i < static_cast<int>(steps_.size()) ? steps_[static_cast<std::size_t>(i)]
                                                       : Step{};
}

Tick Player::next() {
  return mode_ == PlayMode::ChordTest ? nextChordTest() : nextPlayback();
}

Tick Player::nextPlayback() {
  Tick t;
  for (;;) {
    position_ += direction_;
    t.position = position_;
    if (section_ && mode_ != PlayMode::Test) {
      if (auto turn = sectionTurn()) return *turn;
      t.position = position_;
    } else if (mode_ == PlayMode::Test) {
      if (position_ > stepCount_) return t;
      if (position_ == stepCount_) {
        endReached_ = true;
        position_ = 0;
        t.kind = Tick::Kind::End;
        t.position = 0;
        return t;
      }
    } else if (mode_ == PlayMode::Wait && position_ >= stepCount_) {
      endReached_ = true;
      position_ = 0;
      t.kind = Tick::Kind::End;
      t.position = 0;
      return t;
    } else if (mode_ == PlayMode::Single && position_ == stepCount_) {
      position_ = 0;
      direction_ = 1;
      t.position = 0;
      t.loopEnded = true;
      return t;
    } else if (position_ == stepCount_) {
      direction_ = -1;
      return t;
    } else if (position_ == 0) {
      t.loopEnded = direction_ < 0;
      direction_ = 1;
      return t;
    }
    if (position_ < 0 || position_ >= kPlayPositions) return t;

    t.step = stepAt(position_);
    t.follow = mode_ != PlayMode::Test;
    if (takeStepKind(t, fixedInstrument_)) return t;
  }
}

Tick Player::nextChordTest() {
  Tick t;
  for (;;) {
    position_ += 1;
    t.position = position_;
    if (position_ >= stepCount_) {
      position_ = -1;
      t.position = -1;
      return t;
    }
    t.step = stepAt(position_);
    switch (t.step.kind) {
      case StepKind::PauseMute:
        t.kind = Tick::Kind::MuteByReset;
        return t;
      case StepKind::PauseRing:
        t.kind = Tick::Kind::PauseRing;
        return t;
      case StepKind::Instrument:
        t.instruments.push_back({fixedInstrument_, t.step.instrument, false});
        continue;
      case StepKind::Chord:
        t.kind = Tick::Kind::Chord;
        // Only the rows of the list are shown, not the closing empty chord.
        t.follow = position_ < stepCount_ - 1;
        return t;
    }
  }
}

}  // namespace zondrel::records
