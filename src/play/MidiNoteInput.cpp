#include "play/MidiNoteInput.h"

#include <algorithm>
#include <array>

namespace zondrel::play {

namespace {

constexpr unsigned char kNoteOff = 0x80;
constexpr unsigned char kNoteOn = 0x90;
constexpr unsigned char kController = 0xB0;
constexpr int kPushFrom = 64;

bool onPushSide(int button) {
  return button >= accordion::kGroupSize;
}

// Squared distance between the two buttons' places, in half buttons; a button and its
// counterpart on the other side are the same key of the instrument.
int distance(int a, int b) {
  const accordion::GridPlace p = accordion::gridPlace(a);
  const accordion::GridPlace q = accordion::gridPlace(b);
  const int dx = 2 * (p.column - q.column);
  const int dy =
      (2 * p.position - (p.column == 1 ? 1 : 0)) - (2 * q.position - (q.column == 1 ? 1 : 0));
  return dx * dx + dy * dy;
}

}  // namespace

int chooseButton(const ButtonNotes& notes, int note, std::optional<bool> requiredPush,
                 bool preferredPush, int previous) {
  auto best = [&](std::optional<bool> side) {
    int chosen = -1;
    for (int b = 0; b < accordion::kButtonCount; ++b) {
      if (notes[static_cast<std::size_t>(b)] != note) continue;
      if (side && onPushSide(b) != *side) continue;
      if (chosen < 0 || (previous >= 0 && distance(b, previous) < distance(chosen, previous))) {
        chosen = b;
      }
    }
    return chosen;
  };
  if (requiredPush) return best(requiredPush);
  const int preferred = best(preferredPush);
  return preferred >= 0 ? preferred : best(std::nullopt);
}

std::string midiNoteName(int note) {
  static constexpr std::array<const char*, 12> kNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                         "F#", "G",  "G#", "A",  "A#", "B"};
  return kNames[static_cast<std::size_t>(note % 12)] + std::to_string(note / 12 - 1);
}

void MidiNoteInput::setBellowsController(int controller) {
  controller_ = controller;
  controllerPush_.reset();
}

MidiNoteEvent MidiNoteInput::receive(const std::vector<unsigned char>& message,
                                     const ButtonNotes& notes, bool keysPush) {
  if (message.size() < 3) return {};
  const unsigned char kind = message[0] & 0xF0;
  const int data1 = message[1] & 0x7F;
  const int data2 = message[2] & 0x7F;
  if (kind == kNoteOn && data2 > 0) return press(data1, notes, keysPush);
  if (kind == kNoteOn || kind == kNoteOff) return release(data1);
  if (kind == kController && data1 == controller_) controllerPush_ = data2 >= kPushFrom;
  return {};
}

MidiNoteEvent MidiNoteInput::press(int note, const ButtonNotes& notes, bool keysPush) {
  // A note that is down already keeps its button.
  for (const auto& [n, b] : held_) {
    if (n == note) return {};
  }
  std::optional<bool> required;
  if (controllerPush_) {
    required = controllerPush_;
  } else if (keysPush) {
    required = true;
  } else if (!held_.empty()) {
    required = heldPush();
  }
  const int button = chooseButton(notes, note, required, lastPush_.value_or(false), previous_);
  if (button < 0) {
    const bool anywhere = chooseButton(notes, note, std::nullopt, false, -1) >= 0;
    if (!anywhere) return {MidiNoteEvent::Kind::NoButton, -1, note, false};
    return {MidiNoteEvent::Kind::OtherSide, -1, note, *required};
  }
  held_.emplace_back(note, button);
  previous_ = button;
  lastPush_ = onPushSide(button);
  return {MidiNoteEvent::Kind::Press, button, note, onPushSide(button)};
}

MidiNoteEvent MidiNoteInput::release(int note) {
  const auto found =
      std::find_if(held_.begin(), held_.end(), [note](const auto& h) { return h.first == note; });
  if (found == held_.end()) return {};
  const int button = found->second;
  held_.erase(found);
  return {MidiNoteEvent::Kind::Release, button, note, onPushSide(button)};
}

std::vector<int> MidiNoteInput::heldButtons() const {
  std::vector<int> buttons;
  for (const auto& h : held_) buttons.push_back(h.second);
  return buttons;
}

std::vector<int> MidiNoteInput::heldPositions() const {
  std::vector<int> positions;
  for (const auto& h : held_) positions.push_back(h.second % accordion::kGroupSize);
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  return positions;
}

bool MidiNoteInput::heldPush() const {
  return !held_.empty() && onPushSide(held_.back().second);
}

bool UnplayableNoteLog::take(const MidiNoteEvent& e, std::int64_t nowMs) {
  if (e.note < 0 || e.note > 127) return false;
  const int reason = e.kind == MidiNoteEvent::Kind::NoButton ? 0 : (e.push ? 1 : 2);
  const std::size_t slot = static_cast<std::size_t>(reason * 128 + e.note);
  if (told_.test(slot)) return false;
  if (!refilledAt_) refilledAt_ = nowMs;
  const std::int64_t earned = (nowMs - *refilledAt_) / kGapMs;
  if (earned > 0) {
    tokens_ = static_cast<int>(std::min<std::int64_t>(kBurst, tokens_ + earned));
    *refilledAt_ += earned * kGapMs;
  }
  if (tokens_ == 0) return false;
  tokens_ -= 1;
  told_.set(slot);
  return true;
}

std::vector<int> MidiNoteInput::releaseAll() {
  std::vector<int> buttons = heldButtons();
  held_.clear();
  return buttons;
}

}  // namespace zondrel::play
