#pragma once

#include <algorithm>
#include <vector>

#include "accordion/Grid.h"

namespace zondrel::play {

// A chord the learner sounds: the buttons (0..67, push buttons from 34 on), sorted, each once.
// Keyboard play, mouse clicks and any other input give their chords in this form.
struct PlayedChord {
  std::vector<int> buttons;

  // Buttons in any order, repeats dropped.
  static PlayedChord of(std::vector<int> buttons) {
    std::sort(buttons.begin(), buttons.end());
    buttons.erase(std::unique(buttons.begin(), buttons.end()), buttons.end());
    return {std::move(buttons)};
  }
  // Pull-side indices (0..33) of held buttons with the bellows direction.
  static PlayedChord ofPull(std::vector<int> pullButtons, bool push) {
    if (push) {
      for (int& b : pullButtons) b += accordion::kGroupSize;
    }
    return of(std::move(pullButtons));
  }
  bool empty() const { return buttons.empty(); }
  bool operator==(const PlayedChord&) const = default;
};

}  // namespace zondrel::play
