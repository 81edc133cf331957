#pragma once

#include <memory>
#include <string>
#include <vector>

#include "midi/LateLibraries.h"
#include "midi/PulseOutput.h"

namespace zondrel::midi {

struct FluidSynthOptions {
  // Empty: search the usual system locations.
  std::string soundFont;
  // Empty: try pulseaudio, alsa and jack in turn.
  std::string audioDriver;
  // False: no audio driver at all; the caller pulls samples with render(). Without a SoundFont
  // no driver is started either.
  bool startAudio = true;
};

// The embedded synthesizer: libfluidsynth settings, synth, one SoundFont and an audio driver.
// The program owns exactly one; tests may create more with startAudio = false.
class FluidSynthEngine {
 public:
  explicit FluidSynthEngine(const FluidSynthOptions& options);
  ~FluidSynthEngine();

  FluidSynthEngine(const FluidSynthEngine&) = delete;
  FluidSynthEngine& operator=(const FluidSynthEngine&) = delete;

  fluid_synth_t* synth() const { return synth_.get(); }

  bool soundFontLoaded() const { return soundFontLoaded_; }
  // The SoundFont in use; empty when none could be loaded.
  const std::string& soundFontPath() const { return soundFontPath_; }
  // The audio driver that is playing; empty when there is none.
  const std::string& audioDriver() const { return audioDriver_; }
  // Lines worth telling the user: fallbacks taken and why.
  const std::vector<std::string>& notices() const { return notices_; }
  // Why each audio driver failed; for the terminal.
  const std::vector<std::string>& details() const { return details_; }

  // How the audio output buffers the sound: frames rendered at a time, frames held ahead.
  struct AudioBuffering {
    int renderFrames = 0;
    int bufferFrames = 0;
    double sampleRate = 0;
  };
  AudioBuffering audioBuffering() const;
  // Latency added by the audio buffers alone.
  double audioLatencyMs() const;

  // Stops every voice and clears the reverb and chorus tails at once; controllers return to
  // their defaults. Each channel keeps its preset, so no sample is loaded or dropped.
  void silence();

  // Synthesizes frames into two mono buffers. Meant for an engine built without audio.
  void render(float* left, float* right, int frames);

 private:
  struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { fl::delete_fluid_settings(s); }
  };
  struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { fl::delete_fluid_synth(s); }
  };
  struct DriverDeleter {
    void operator()(fluid_audio_driver_t* d) const { fl::delete_fluid_audio_driver(d); }
  };

  void loadSoundFont(const std::string& requested);
  void startAudio(const std::string& requested);

  // Declaration order is destruction order in reverse: output, then synth, then settings.
  std::unique_ptr<fluid_settings_t, SettingsDeleter> settings_;
  std::unique_ptr<fluid_synth_t, SynthDeleter> synth_;
  std::unique_ptr<fluid_audio_driver_t, DriverDeleter> driver_;
  std::unique_ptr<PulseOutput> pulse_;

  bool soundFontLoaded_ = false;
  std::string soundFontPath_;
  std::string audioDriver_;
  PulseBuffering pulseBuffering_;
  std::vector<std::string> notices_;
  std::vector<std::string> details_;
};

}  // namespace zondrel::midi
