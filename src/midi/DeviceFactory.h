#pragma once

#include <cstdint>
#include <functional>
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
  // The embedded synthesizer loads its SoundFont and opens the audio driver only when
  // DeferredDevice::start() is called.
  bool deferSynth = false;
};

class DeferredDevice;

struct OutputSelection {
  std::unique_ptr<MidiDevice> device;
  // What was chosen instead of what was asked for, and why.
  std::vector<std::string> notices;
  // Further detail behind the notices, for the terminal.
  std::vector<std::string> details;
  // The device itself when it waits for start(); its notices and details come from start().
  DeferredDevice* deferred = nullptr;
};

// An output built later. Until start() it accepts open, send and close and keeps them in
// order; start() builds the real output and hands it what was kept, so nothing sent early is
// lost, only delayed.
class DeferredDevice : public MidiDevice {
 public:
  using Builder = std::function<OutputSelection()>;
  explicit DeferredDevice(Builder build);

  // Builds the output once; later calls return an empty selection.
  OutputSelection start();
  bool started() const { return device_ != nullptr; }

  MidiResult open() override;
  MidiResult send(std::uint32_t word) override;
  MidiResult close() override;
  std::string description() const override;

 private:
  enum class Call { Open, Send, Close };
  struct Kept {
    Call call;
    std::uint32_t word;
  };

  Builder build_;
  std::unique_ptr<MidiDevice> device_;
  std::vector<Kept> kept_;
};

// Builds the output behind the mapper. Never fails: an unavailable port falls back to the
// embedded synthesizer, and a synthesizer without a SoundFont or without any audio output falls
// back to no output (a synthesizer that nothing renders would only pile up voices).
OutputSelection createOutput(const OutputOptions& options);

}  // namespace zondrel::midi
