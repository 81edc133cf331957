#include "play/PhysicalKeys.h"

#include <Qt>
#include <utility>

#include "play/KeyState.h"

namespace zondrel::play {

namespace {

// Linux evdev key codes, which equal the set-1 scan codes for these keys, and the German
// layout's virtual key at that position.
constexpr std::pair<unsigned, int> kPositions[] = {
    {1, vk::kEscape},
    {2, '1'},
    {3, '2'},
    {4, '3'},
    {5, '4'},
    {6, '5'},
    {7, '6'},
    {8, '7'},
    {9, '8'},
    {10, '9'},
    {11, '0'},
    {12, vk::kOem4},
    {13, vk::kOem6},
    {17, 'W'},
    {18, 'E'},
    {19, 'R'},
    {20, 'T'},
    {21, 'Z'},
    {22, 'U'},
    {23, 'I'},
    {24, 'O'},
    {25, 'P'},
    {26, vk::kOem1},
    {27, vk::kOemPlus},
    {30, 'A'},
    {31, 'S'},
    {32, 'D'},
    {33, 'F'},
    {34, 'G'},
    {35, 'H'},
    {36, 'J'},
    {37, 'K'},
    {38, 'L'},
    {39, vk::kOem3},
    {40, vk::kOem7},
    {43, vk::kOem2},
    {44, 'Y'},
    {45, 'X'},
    {46, 'C'},
    {47, 'V'},
    {48, 'B'},
    {49, 'N'},
    {50, 'M'},
    {51, vk::kOemComma},
    {52, vk::kOemPeriod},
    {53, vk::kOemMinus},
    {54, vk::kRightShift},
    {57, vk::kSpace},
    {59, vk::kF1},
};

int fromEvdev(unsigned code) {
  for (const auto& [scan, key] : kPositions) {
    if (scan == code) return key;
  }
  return 0;
}

}  // namespace

int virtualKeyFromScanCode(ScanCodeKind kind, unsigned scanCode) {
  switch (kind) {
    case ScanCodeKind::XkbEvdev:
      return scanCode >= 8 ? fromEvdev(scanCode - 8) : 0;
    case ScanCodeKind::WindowsSet1:
      return fromEvdev(scanCode);
    case ScanCodeKind::None:
      break;
  }
  return 0;
}

unsigned evdevCodeOf(int virtualKey) {
  for (const auto& [scan, key] : kPositions) {
    if (key == virtualKey) return scan;
  }
  return 0;
}

int virtualKeyFromQtKey(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // same codes as the letters
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;  // and as the digits
  switch (qtKey) {
    case Qt::Key_Comma:
      return vk::kOemComma;
    case Qt::Key_Period:
      return vk::kOemPeriod;
    case Qt::Key_Minus:
      return vk::kOemMinus;
    case Qt::Key_Odiaeresis:
      return vk::kOem3;
    case Qt::Key_Udiaeresis:
      return vk::kOem1;
    case Qt::Key_Adiaeresis:
      return vk::kOem7;
    case Qt::Key_Plus:
      return vk::kOemPlus;
    case Qt::Key_NumberSign:
      return vk::kOem2;
    case Qt::Key_ssharp:
      return vk::kOem4;
    case Qt::Key_acute:
    case Qt::Key_Dead_Acute:
      return vk::kOem6;
    case Qt::Key_Shift:
      return vk::kRightShift;
    case Qt::Key_F1:
      return vk::kF1;
    case Qt::Key_Space:
      return vk::kSpace;
    case Qt::Key_Escape:
      return vk::kEscape;
    default:
      return 0;
  }
}

}  // namespace zondrel::play
