#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "midi/MidiConstants.h"

namespace zondrel::midi {

using MessageBytes = std::array<std::uint8_t, 3>;

// The bytes of a packed short message: status in the low byte, then the two data bytes.
constexpr MessageBytes unpackMessage(std::uint32_t word) {
  return {static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>((word >> 8) & 0x7F),
          static_cast<std::uint8_t>((word >> 16) & 0x7F)};
}

// Byte count of a channel message by its status, status byte included; 0 for anything else.
constexpr std::size_t channelMessageLength(std::uint8_t status) {
  switch (status & 0xF0) {
    case 0x80:
    case 0x90:
    case 0xA0:
    case 0xB0:
    case 0xE0:
      return 3;
    case 0xC0:
    case 0xD0:
      return 2;
    default:
      return 0;
  }
}

// What a device sends before it closes: on every channel all sound off, then all notes off.
constexpr std::array<MessageBytes, 2 * kChannelCount> silencingMessages() {
  std::array<MessageBytes, 2 * kChannelCount> messages{};
  for (int channel = 0; channel < kChannelCount; ++channel) {
    const auto status = static_cast<std::uint8_t>(kControlChange | channel);
    messages[static_cast<std::size_t>(2 * channel)] = {status, kAllSoundOff, 0};
    messages[static_cast<std::size_t>(2 * channel + 1)] = {status, kAllNotesOff, 0};
  }
  return messages;
}

}  // namespace zondrel::midi
