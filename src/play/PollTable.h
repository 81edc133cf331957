#pragma once

#include <array>

#include "play/KeyState.h"

namespace zondrel::play {

// The 34 keys in poll order; the key at index b plays pull-group button b (and, with F1 or
// Space held, push-group button 34 + b). The bottom letter row drives the left column, the home
// row the middle column, the top row from W the right column.
inline constexpr std::array<int, 34> kPollKeys = {'Y',
                                                  'A',
                                                  'W',
                                                  'X',
                                                  'S',
                                                  'E',
                                                  'C',
                                                  'D',
                                                  'R',
                                                  'V',
                                                  'F',
                                                  'T',
                                                  'B',
                                                  'G',
                                                  'Z',
                                                  'N',
                                                  'H',
                                                  'U',
                                                  'M',
                                                  'J',
                                                  'I',
                                                  vk::kOemComma,
                                                  'K',
                                                  'O',
                                                  vk::kOemPeriod,
                                                  'L',
                                                  'P',
                                                  vk::kOemMinus,
                                                  vk::kOem3,
                                                  vk::kOem1,
                                                  vk::kRightShift,
                                                  vk::kOem7,
                                                  vk::kOemPlus,
                                                  vk::kOem2};

// The bass zone: the number row, where a German keyboard has 1 to 0, ß and ´. By default the
// key at index k plays bass button k + 1; a bass key map may name others.
inline constexpr std::array<int, 12> kBassKeys = {'1', '2', '3', '4', '5',       '6',
                                                  '7', '8', '9', '0', vk::kOem4, vk::kOem6};

// Every key the poll reads: the 34, the bass zone, F1, Space and ESC.
constexpr bool isPolledKey(int virtualKey) {
  if (virtualKey == vk::kF1 || virtualKey == vk::kSpace || virtualKey == vk::kEscape) return true;
  for (int key : kPollKeys) {
    if (key == virtualKey) return true;
  }
  for (int key : kBassKeys) {
    if (key == virtualKey) return true;
  }
  return false;
}

}  // namespace zondrel::play
