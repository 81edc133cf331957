#pragma once

#include "midi/MidiDevice.h"

namespace zondrel::midi {

// The output when there is none: accepts everything and plays nothing.
class NullDevice : public MidiDevice {
 public:
  MidiResult open() override { return result::kNoError; }
  MidiResult send(std::uint32_t) override { return result::kNoError; }
  MidiResult close() override { return result::kNoError; }
  std::string description() const override { return "no output"; }
};

}  // namespace zondrel::midi
