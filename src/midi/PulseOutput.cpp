/*
 * Opens a stereo float playback stream on the default PulseAudio server, with a target buffer
 * sized from PulseBuffering. A thread then renders renderFrames frames at a time from the
 * synthesizer into one interleaved buffer and writes it, blocking, until stopped or until a write
 * fails. The destructor stops and joins that thread before it frees the stream.
 */
#include "midi/PulseOutput.h"

#include <pthread.h>

#include <cstdint>
#include <cstdlib>

#include "midi/LateLibraries.h"

namespace zondrel::midi {

namespace {

// The priority FluidSynth gives its own audio threads; refused quietly without the right.
constexpr int kRealtimePriority = 60;
constexpr int kChannels = 2;

// Bytes of stereo float frames: 128 frames are 128 * 2 * 4 = 1024 bytes.
std::uint32_t bytes(int frames) {
  return static_cast<std::uint32_t>(frames) * kChannels * sizeof(float);
}

}  // namespace

std::unique_ptr<PulseOutput> PulseOutput::start(fluid_synth_t* synth,
                                                const PulseBuffering& buffering,
                                                std::string* error) {
  if (pulseLibrary(error) == nullptr) return nullptr;
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(buffering.sampleRate),
                            kChannels};
  pa_buffer_attr attr{};
  // (uint32_t)-1 leaves a field to the server's default; only the target length and the minimum
  // request are set.
  attr.maxlength = static_cast<std::uint32_t>(-1);
  attr.tlength = bytes(buffering.bufferFrames);
  attr.prebuf = static_cast<std::uint32_t>(-1);
  attr.minreq = bytes(buffering.renderFrames);
  attr.fragsize = static_cast<std::uint32_t>(-1);
  // As FluidSynth's driver does: the server's policies treat the stream as music.
  setenv("PULSE_PROP_media.role", "music", 0);
  int code = 0;
  pa_simple* stream = pa::pa_simple_new(nullptr, "Zondrel", PA_STREAM_PLAYBACK, nullptr, "Zondrel",
                                        &spec, nullptr, &attr, &code);
  if (stream == nullptr) {
    if (error) *error = pa::pa_strerror(code);
    return nullptr;
  }
  return std::unique_ptr<PulseOutput>(new PulseOutput(synth, stream, buffering.renderFrames));
}

// thread_ is declared last, so every other member is initialized before run() starts on the new
// thread.
PulseOutput::PulseOutput(fluid_synth_t* synth, pa_simple* stream, int renderFrames)
    : synth_(synth),
      stream_(stream),
      frames_(static_cast<std::size_t>(renderFrames) * kChannels),
      thread_([this] { run(); }) {}

PulseOutput::~PulseOutput() {
  stop_ = true;
  thread_.join();
  pa::pa_simple_free(stream_);
}

void PulseOutput::run() {
  sched_param param{};
  param.sched_priority = kRealtimePriority;
  // A refused priority change is ignored; the thread then runs at its normal priority.
  pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
  const int count = static_cast<int>(frames_.size() / kChannels);
  float* data = frames_.data();
  while (!stop_) {
    // Left samples go to even indexes and right samples to odd ones of the same buffer, so the
    // write needs no copy.
    fl::fluid_synth_write_float(synth_, count, data, 0, kChannels, data, 1, kChannels);
    if (pa::pa_simple_write(stream_, data, frames_.size() * sizeof(float), nullptr) < 0) break;
  }
}

}  // namespace zondrel::midi
