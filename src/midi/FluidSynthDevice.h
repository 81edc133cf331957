#pragma once

#include <memory>

#include "midi/FluidSynthEngine.h"
#include "midi/MidiDevice.h"

namespace zondrel::midi {

// The embedded synthesizer as an output. Closing silences it at once (notes and effect tails)
// but keeps the synth, its SoundFont and its audio driver, so close() + open() stays cheap.
class FluidSynthDevice : public MidiDevice {
 public:
  explicit FluidSynthDevice(std::unique_ptr<FluidSynthEngine> engine);

  MidiResult open() override;
  MidiResult send(std::uint32_t word) override;
  MidiResult close() override;
  std::string description() const override;

  FluidSynthEngine& engine() { return *engine_; }

 private:
  std::unique_ptr<FluidSynthEngine> engine_;
  bool open_ = false;
};

}  // namespace zondrel::midi
