#pragma once

#include <array>
#include <cstdint>

namespace zondrel::play {

// Virtual-key codes of the keys the keyboard poll reads (German layout positions).
namespace vk {
inline constexpr int kSpace = 32;
inline constexpr int kEscape = 27;
inline constexpr int kF1 = 112;
inline constexpr int kRightShift = 161;
inline constexpr int kOem1 = 186;       // Ü
inline constexpr int kOemPlus = 187;    // +
inline constexpr int kOemComma = 188;   // ,
inline constexpr int kOemMinus = 189;   // -
inline constexpr int kOemPeriod = 190;  // .
inline constexpr int kOem2 = 191;       // #
inline constexpr int kOem3 = 192;       // Ö
inline constexpr int kOem7 = 222;       // Ä
inline constexpr int kOem4 = 219;       // ß
inline constexpr int kOem6 = 221;       // ´ (dead key)
inline constexpr int kCount = 256;
}  // namespace vk

// Answers, for a virtual-key code, what an asynchronous key-state query answers: non-zero when
// the key is down now (the high bit) or was pressed since the previous query of that key (the
// low bit), so a tap between two polls counts once.
class KeyState {
 public:
  void press(int virtualKey);
  void release(int virtualKey);
  // Every key up and no tap pending: nothing is held while the window is not active.
  void releaseAll();

  std::int16_t GetAsyncKeyState(int virtualKey);
  bool isDown(int virtualKey) const;

 private:
  static bool valid(int virtualKey) { return virtualKey > 0 && virtualKey < vk::kCount; }
  std::array<bool, vk::kCount> down_{};
  std::array<bool, vk::kCount> pressedSinceQuery_{};
};

}  // namespace zondrel::play
