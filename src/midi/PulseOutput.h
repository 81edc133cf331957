#pragma once

#include <fluidsynth.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct pa_simple;

namespace zondrel::midi {

// How the synthesizer's sound is handed to the sound server, in frames.
struct PulseBuffering {
  int sampleRate = 48000;
  // Rendered and written at a time; a note waits for the next render, half of this on average.
  int renderFrames = 128;
  // What the server may hold ahead of the sink, sink latency included.
  int bufferFrames = 480;
};

// A playback stream at the default PulseAudio server (PipeWire's too), fed by a thread of its
// own that renders the synthesizer in small steps. FluidSynth's own PulseAudio driver asks the
// server for a single period of buffer, so a period that renders late leaves the sink empty;
// here the buffer is several render steps deep and each step refills it.
class PulseOutput {
 public:
  // Connects and starts playing; nullptr with the reason in `error` when the server refuses.
  static std::unique_ptr<PulseOutput> start(fluid_synth_t* synth, const PulseBuffering& buffering,
                                            std::string* error);
  ~PulseOutput();

  PulseOutput(const PulseOutput&) = delete;
  PulseOutput& operator=(const PulseOutput&) = delete;

 private:
  PulseOutput(fluid_synth_t* synth, pa_simple* stream, int renderFrames);
  void run();

  fluid_synth_t* synth_;
  pa_simple* stream_;
  std::vector<float> frames_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace zondrel::midi
