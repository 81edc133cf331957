#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace zondrel::play {

// What a keyboard layout prints on each physical key.
class KeyboardLayout {
 public:
  virtual ~KeyboardLayout() = default;
  // The caption of the key with this Linux evdev code; empty for a key that prints nothing.
  virtual QString printedOn(unsigned evdevCode) const = 0;
};

// What the German keyboard, for which the key map is written, prints on the key of a poll key;
// empty for a key without a character (the right Shift key).
QString germanCaption(int virtualKey);

// The captions for keyboard play: each letter that the key map gives just as a German keyboard
// prints it becomes what the user's layout prints on that physical key. Letters the key map
// chose otherwise, and keys the layout prints nothing on, keep the key map's letter.
std::array<QString, 68> layoutCaptions(const std::array<QString, 68>& keyMapCaptions,
                                       const KeyboardLayout& layout);

// A key symbol as a key cap shows it: its character, a letter in upper case, a dead key as its
// accent; empty for a symbol without a character.
QString keyCapOf(std::uint32_t keysym);

}  // namespace zondrel::play
