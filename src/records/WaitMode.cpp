#include "records/WaitMode.h"

#include <algorithm>

#include "accordion/Grid.h"

namespace zondrel::records {

namespace {

bool contains(const std::vector<int>& sorted, int b) {
  return std::binary_search(sorted.begin(), sorted.end(), b);
}

bool subsetOf(const std::vector<int>& a, const std::vector<int>& b) {
  return std::includes(b.begin(), b.end(), a.begin(), a.end());
}

int placeOf(int button) {
  return accordion::placeOfIndex(button);
}

// The same buttons on the other side of the bellows.
std::vector<int> mirrored(const std::vector<int>& buttons) {
  std::vector<int> out;
  for (int b : buttons) out.push_back(accordion::mirroredIndex(b));
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

WaitJudge::WaitJudge(Clock clock) : clock_(std::move(clock)) {}

void WaitJudge::begin() {
  counts_ = {};
  running_ = true;
  startedAt_ = clock_();
  stepHadError_ = false;
  errorSinceLast_ = false;
  last_ = {};
  heldOver_.clear();
  wrongSeen_.clear();
  bellowsSeen_ = false;
}

void WaitJudge::finish() {
  if (!running_) return;
  running_ = false;
  counts_.ms = clock_() - startedAt_;
  target_.clear();
}

std::vector<int> WaitJudge::targetOf(const Step& step, const std::function<bool(int)>& playable,
                                     Hands hands) {
  std::vector<int> out;
  const bool bassAlone = step.kind == StepKind::PauseMute && step.bass;
  if (step.kind != StepKind::Chord && !bassAlone) return out;
  if (hands != Hands::Left && !bassAlone) {
    for (const auto& voice : step.voices) {
      if (!voice || *voice < 0 || *voice >= accordion::kButtonCount) continue;
      if (playable && !playable(*voice)) continue;
      out.push_back(*voice);
    }
  }
  if (hands != Hands::Right && step.bass) {
    for (const int b : step.bass->buttons) {
      if (b >= 1 && b <= accordion::kBassGroupSize) {
        out.push_back(accordion::bassIndex(b, step.bass->push));
      }
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

bool WaitJudge::waitFor(std::vector<int> target) {
  target_ = std::move(target);
  stepHadError_ = false;
  wrongSeen_.clear();
  bellowsSeen_ = false;
  // The chord that sounds now was judged for the step before: only a change counts.
  return waiting();
}

bool WaitJudge::targetPush() const {
  return !target_.empty() && accordion::isPushIndex(target_.front());
}

void WaitJudge::countWrong(const std::vector<int>& wrong) {
  for (int b : wrong) {
    if (contains(wrongSeen_, b)) continue;
    wrongSeen_.insert(std::upper_bound(wrongSeen_.begin(), wrongSeen_.end(), b), b);
    counts_.wrongNotes += 1;
    stepHadError_ = true;
    errorSinceLast_ = true;
  }
}

Judgement WaitJudge::judge(const play::PlayedChord& chord) {
  Judgement j;
  if (chord == last_) return j;
  last_ = chord;
  const std::vector<int>& played = chord.buttons;
  if (played.empty()) {
    heldOver_.clear();
    wrongSeen_.clear();
    bellowsSeen_ = false;
    j.verdict = Verdict::Released;
    return j;
  }
  // A held-over button that was let go is a new press when it comes down again.
  std::vector<int> places;
  for (int b : played) places.push_back(placeOf(b));
  std::sort(places.begin(), places.end());
  std::erase_if(heldOver_, [&places](int p) { return !contains(places, p); });
  std::vector<int> pressed;
  for (int b : played) {
    if (!contains(heldOver_, placeOf(b))) pressed.push_back(b);
  }
  if (!waiting() || !running_) return j;

  if (played == target_) {
    counts_.steps += 1;
    if (!stepHadError_) counts_.firstTry += 1;
    heldOver_ = std::move(places);
    target_.clear();
    j.verdict = Verdict::Right;
    return j;
  }
  // Letting go of the chord just judged right, or of the bellows under it, is no new chord.
  if (pressed.empty()) return j;
  const std::vector<int> other = mirrored(target_);
  if (subsetOf(pressed, other)) {
    // The step's buttons (all or some) on the wrong side of the bellows.
    if (!bellowsSeen_) {
      bellowsSeen_ = true;
      counts_.bellowsErrors += 1;
      stepHadError_ = true;
      errorSinceLast_ = true;
    }
    j.verdict = Verdict::WrongDirection;
    return j;
  }
  std::vector<int> wrong;
  std::set_difference(pressed.begin(), pressed.end(), target_.begin(), target_.end(),
                      std::back_inserter(wrong));
  if (wrong.empty()) {
    j.verdict = Verdict::Partial;
    return j;
  }
  countWrong(wrong);
  j.verdict = Verdict::WrongButton;
  j.wrongButtons = std::move(wrong);
  return j;
}

bool WaitJudge::takeCleanSinceLast() {
  const bool clean = !errorSinceLast_;
  errorSinceLast_ = false;
  return clean;
}

}  // namespace zondrel::records
