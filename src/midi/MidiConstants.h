#pragma once

#include <cstdint>

namespace zondrel::midi {

// Status bytes (message kind in the high nibble, channel in the low nibble).
constexpr std::uint8_t kNoteOff = 0x80;
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kProgramChange = 0xC0;

// Controllers used to silence a receiver.
constexpr std::uint8_t kAllSoundOff = 120;
constexpr std::uint8_t kResetAllControllers = 121;
constexpr std::uint8_t kAllNotesOff = 123;

constexpr int kChannelCount = 16;
constexpr int kMaxDataValue = 127;

// The device number that asks for the output chosen at start-up.
constexpr int kMidiMapper = -1;

// Result codes in the classic multimedia numbering: 0 is success, anything else an error.
using MidiResult = std::uint32_t;
namespace result {
constexpr MidiResult kNoError = 0;
constexpr MidiResult kError = 1;
constexpr MidiResult kBadDeviceId = 2;
constexpr MidiResult kNotEnabled = 3;
constexpr MidiResult kAllocated = 4;
constexpr MidiResult kInvalidHandle = 5;
constexpr MidiResult kNoDriver = 6;
constexpr MidiResult kNoMemory = 7;
constexpr MidiResult kNotSupported = 8;
constexpr MidiResult kInvalidParameter = 11;
}  // namespace result

}  // namespace zondrel::midi
