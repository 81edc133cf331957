#pragma once

#include <memory>
#include <string>
#include <vector>

#include "midi/MidiDevice.h"

namespace zondrel::midi {

struct OutputOptions {
  // "synth", "none", "port:NAME" or "file:PATH".
  std::string midiOut = "synth";
  // For the embedded synthesizer; empty picks the defaults.
  std::string soundFont;
  std::string audioDriver;
};

struct OutputSelection {
  std::unique_ptr<MidiDevice> device;
  // What was chosen instead of what was asked for, and why.
  std::vector<std::string> notices;
  // Further detail behind the notices, for the terminal.
  std::vector<std::string> details;
};

// Builds the output behind the mapper. Never fails: an unavailable port falls back to the
// embedded synthesizer, and a synthesizer without a SoundFont or without any audio output falls
// back to no output (a synthesizer that nothing renders would only pile up voices).
OutputSelection createOutput(const OutputOptions& options);

}  // namespace zondrel::midi
