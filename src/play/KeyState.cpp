/*
 * Keeps a down flag and a tap flag for each of the 256 key codes. Key events set them, and
 * GetAsyncKeyState reads and clears the tap flag.
 */
#include "play/KeyState.h"

namespace zondrel::play {

void KeyState::press(int virtualKey) {
  // Code 0 and codes of 256 or more are ignored.
  if (!valid(virtualKey)) return;
  down_[static_cast<std::size_t>(virtualKey)] = true;
  pressedSinceQuery_[static_cast<std::size_t>(virtualKey)] = true;
}

void KeyState::release(int virtualKey) {
  if (!valid(virtualKey)) return;
  down_[static_cast<std::size_t>(virtualKey)] = false;
}

void KeyState::releaseAll() {
  down_.fill(false);
  pressedSinceQuery_.fill(false);
}

std::int16_t KeyState::GetAsyncKeyState(int virtualKey) {
  if (!valid(virtualKey)) return 0;
  const auto i = static_cast<std::size_t>(virtualKey);
  std::uint16_t result = 0;
  if (down_[i]) result |= 0x8000;
  if (pressedSinceQuery_[i]) result |= 0x0001;
  // Reading clears the tap bit, so a tap reports only once. The next query shows only whether the
  // key is down now.
  pressedSinceQuery_[i] = false;
  return static_cast<std::int16_t>(result);
}

bool KeyState::isDown(int virtualKey) const {
  return valid(virtualKey) && down_[static_cast<std::size_t>(virtualKey)];
}

}  // namespace zondrel::play
