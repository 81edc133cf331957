#include "midi/FluidSynthEngine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "midi/JackServer.h"
#include "midi/LateLibraries.h"

namespace zondrel::midi {

namespace {

constexpr double kSampleRate = 48000.0;
constexpr int kPeriodSize = 256;
constexpr int kPeriods = 2;
constexpr double kGain = 0.5;
constexpr int kStartProgram = 21;
constexpr int kDrumBank = 128;

constexpr const char* kPreferredSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr std::array<const char*, 4> kSoundFontSearch = {
    kPreferredSoundFont,
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};

// 2.7 ms rendered at a time, 10 ms held at the server: a note waits 1.3 ms on average for its
// render, and the server's buffer is refilled long before it runs dry.
constexpr PulseBuffering kPulseBuffering{static_cast<int>(kSampleRate), 128, 480};

constexpr std::array<const char*, 3> kDriverSearch = {"pulseaudio", "alsa", "jack"};

// While alive, fluidsynth's warnings and errors go to a list instead of the terminal. The log
// functions are process-wide, so the previous ones come back on destruction.
class LogCapture {
 public:
  LogCapture() {
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) {
      previous_[level] = fl::fluid_set_log_function(level, &LogCapture::receive, this);
    }
  }
  ~LogCapture() {
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) {
      fl::fluid_set_log_function(level, previous_[level], nullptr);
    }
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The warnings and errors logged since the last call, joined into one line.
  std::string take() {
    std::lock_guard lock(mutex_);
    std::string joined;
    for (const std::string& message : messages_) {
      if (!joined.empty()) joined += "; ";
      joined += message;
    }
    messages_.clear();
    return joined;
  }

 private:
  static void receive(int level, const char* message, void* data) {
    if (level > FLUID_WARN || message == nullptr) return;
    auto* self = static_cast<LogCapture*>(data);
    // The audio driver may log from its own thread.
    std::lock_guard lock(self->mutex_);
    self->messages_.emplace_back(message);
  }

  std::array<fluid_log_function_t, LAST_LOG_LEVEL> previous_{};
  std::mutex mutex_;
  std::vector<std::string> messages_;
};

bool isFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::string canonical(const std::string& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? path : resolved.string();
}

// ALSA's library prints its own errors to the terminal when no sound card exists. Its error
// handler is switched off while drivers are tried; libasound comes with libfluidsynth, so the
// setter is looked up there rather than linked.
class AlsaQuiet {
 public:
  AlsaQuiet() : setHandler_(findSetter()) {
    if (setHandler_ != nullptr) setHandler_(&AlsaQuiet::ignore);
  }
  ~AlsaQuiet() {
    if (setHandler_ != nullptr) setHandler_(nullptr);
  }
  AlsaQuiet(const AlsaQuiet&) = delete;
  AlsaQuiet& operator=(const AlsaQuiet&) = delete;

 private:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);

  static void ignore(const char*, int, const char*, int, const char*, ...) {}
  static SetHandler findSetter() {
    return reinterpret_cast<SetHandler>(fluidDependencySymbol("snd_lib_error_set_handler"));
  }

  SetHandler setHandler_;
};

std::string withReason(const std::string& text, const std::string& reason) {
  return reason.empty() ? text : text + " (" + reason + ")";
}

// Every note the program plays follows a program change on its channel, so the preset a
// channel starts with is never heard; the usual ones, the piano and the drum kit, would only
// fill memory with their samples. Melodic channels start on the accordion, the program's own
// and small instrument. The drum channel (which the program never plays) starts without a
// preset and, as before, takes its next program from the drum bank.
void selectStartPresets(fluid_synth_t* synth, int soundFont) {
  for (int channel = 0; channel < fl::fluid_synth_count_midi_channels(synth); ++channel) {
    int font = 0;
    int bank = 0;
    int program = 0;
    fl::fluid_synth_get_program(synth, channel, &font, &bank, &program);
    if (bank == kDrumBank) continue;
    if (fl::fluid_synth_program_select(synth, channel, soundFont, 0, kStartProgram) != FLUID_OK) {
      fl::fluid_synth_program_reset(synth);
      return;
    }
  }
}

// Far beyond any bank a SoundFont holds: while it is set, no preset can be found by number.
constexpr int kHidingBankOffset = 1 << 20;

// Hides every SoundFont's presets from lookups by number while alive.
class HiddenBanks {
 public:
  explicit HiddenBanks(fluid_synth_t* synth) : synth_(synth) {
    for (int i = 0; i < fl::fluid_synth_sfcount(synth); ++i) {
      const int id = fl::fluid_sfont_get_id(fl::fluid_synth_get_sfont(synth, i));
      offsets_.emplace_back(id, fl::fluid_synth_get_bank_offset(synth, id));
      fl::fluid_synth_set_bank_offset(synth, id, kHidingBankOffset);
    }
  }
  ~HiddenBanks() {
    for (const auto& [id, offset] : offsets_) fl::fluid_synth_set_bank_offset(synth_, id, offset);
  }
  HiddenBanks(const HiddenBanks&) = delete;
  HiddenBanks& operator=(const HiddenBanks&) = delete;

 private:
  fluid_synth_t* synth_;
  std::vector<std::pair<int, int>> offsets_;
};

}  // namespace

FluidSynthEngine::FluidSynthEngine(const FluidSynthOptions& options) {
  std::string reason;
  if (fluidLibrary(&reason) == nullptr) {
    notices_.push_back(withReason("The embedded synthesizer could not be created", reason) + ".");
    return;
  }
  settings_.reset(fl::new_fluid_settings());
  fl::fluid_settings_setint(settings_.get(), "synth.dynamic-sample-loading", 1);
  fl::fluid_settings_setnum(settings_.get(), "synth.gain", kGain);
  fl::fluid_settings_setnum(settings_.get(), "synth.sample-rate", kSampleRate);
  fl::fluid_settings_setint(settings_.get(), "audio.period-size", kPeriodSize);
  fl::fluid_settings_setint(settings_.get(), "audio.periods", kPeriods);
  synth_.reset(fl::new_fluid_synth(settings_.get()));
  if (!synth_) {
    notices_.emplace_back("The embedded synthesizer could not be created.");
    return;
  }
  loadSoundFont(options.soundFont);
  // Without a SoundFont there is nothing to hear, so the sound device is left alone.
  if (options.startAudio && soundFontLoaded_) startAudio(options.audioDriver);
}

FluidSynthEngine::~FluidSynthEngine() = default;

void FluidSynthEngine::loadSoundFont(const std::string& requested) {
  std::vector<std::string> candidates;
  if (!requested.empty()) candidates.push_back(requested);
  for (const char* path : kSoundFontSearch) candidates.emplace_back(path);

  LogCapture log;
  std::vector<std::string> tried;
  std::string firstFailure;
  for (const std::string& path : candidates) {
    const std::string resolved = canonical(path);
    if (std::find(tried.begin(), tried.end(), resolved) != tried.end()) continue;
    tried.push_back(resolved);

    std::string failure;
    if (!isFile(path)) {
      failure = "SoundFont " + path + " not found";
    } else if (const int id = fl::fluid_synth_sfload(synth_.get(), path.c_str(), 0);
               id == FLUID_FAILED) {
      failure = withReason("SoundFont " + path + " could not be loaded", log.take());
    } else {
      selectStartPresets(synth_.get(), id);
      soundFontLoaded_ = true;
      soundFontPath_ = path;
      break;
    }
    // Only the file the user asked for, or the one normally used, is worth a word when missing.
    const bool expected = path == requested || (requested.empty() && path == kPreferredSoundFont);
    if (firstFailure.empty() && (expected || isFile(path))) firstFailure = failure;
  }

  if (!soundFontLoaded_) {
    std::string list;
    for (const std::string& path : candidates) list += (list.empty() ? "" : ", ") + path;
    notices_.push_back(
        withReason("No SoundFont found (tried " + list + "); the embedded synthesizer cannot play",
                   firstFailure) +
        ".");
    return;
  }
  if (!firstFailure.empty()) notices_.push_back(firstFailure + "; using " + soundFontPath_ + ".");
}

void FluidSynthEngine::startAudio(const std::string& requested) {
  std::vector<std::string> candidates;
  if (!requested.empty()) candidates.push_back(requested);
  for (const char* name : kDriverSearch) {
    if (name != requested) candidates.emplace_back(name);
  }

  LogCapture log;
  AlsaQuiet alsaQuiet;
  std::vector<std::string> failures;
  for (const std::string& name : candidates) {
    if (name == "jack") {
      if (!jackServerRunning()) {
        failures.push_back("jack: no JACK server is running");
        continue;
      }
      // Never start a server of our own; without autoconnect the outputs would go nowhere.
      setenv("JACK_NO_START_SERVER", "1", 1);
      fl::fluid_settings_setint(settings_.get(), "audio.jack.autoconnect", 1);
    }
    std::string reason;
    if (name == "pulseaudio") {
      pulse_ = PulseOutput::start(synth_.get(), kPulseBuffering, &reason);
      if (pulse_) {
        pulseBuffering_ = kPulseBuffering;
        audioDriver_ = name;
        break;
      }
    } else {
      fl::fluid_settings_setstr(settings_.get(), "audio.driver", name.c_str());
      driver_.reset(fl::new_fluid_audio_driver(settings_.get(), synth_.get()));
      if (driver_) {
        audioDriver_ = name;
        break;
      }
      reason = log.take();
    }
    failures.push_back(name + ": " + (reason.empty() ? "failed" : reason));
  }

  if (audioDriver_.empty()) {
    std::string list;
    for (const std::string& name : candidates) list += (list.empty() ? "" : ", ") + name;
    notices_.push_back("No audio output found (tried " + list +
                       "); sound is off. --midi-out port:NAME or file:PATH still work.");
    details_.insert(details_.end(), failures.begin(), failures.end());
  } else if (!requested.empty() && audioDriver_ != requested) {
    notices_.push_back("Audio driver " + failures.front() + "; using " + audioDriver_ + ".");
  }
}

FluidSynthEngine::AudioBuffering FluidSynthEngine::audioBuffering() const {
  if (pulse_) {
    return {pulseBuffering_.renderFrames, pulseBuffering_.bufferFrames,
            static_cast<double>(pulseBuffering_.sampleRate)};
  }
  int periodSize = kPeriodSize;
  int periods = kPeriods;
  double sampleRate = kSampleRate;
  fl::fluid_settings_getint(settings_.get(), "audio.period-size", &periodSize);
  fl::fluid_settings_getint(settings_.get(), "audio.periods", &periods);
  fl::fluid_settings_getnum(settings_.get(), "synth.sample-rate", &sampleRate);
  return {periodSize, periodSize * periods, sampleRate};
}

double FluidSynthEngine::audioLatencyMs() const {
  const AudioBuffering b = audioBuffering();
  return 1000.0 * b.bufferFrames / b.sampleRate;
}

void FluidSynthEngine::silence() {
  fluid_synth_t* synth = synth_.get();
  struct Held {
    int font = 0;
    int bank = 0;
    int program = 0;
    bool present = false;
  };
  std::vector<Held> held(static_cast<std::size_t>(fl::fluid_synth_count_midi_channels(synth)));
  for (std::size_t channel = 0; channel < held.size(); ++channel) {
    fluid_preset_t* preset = fl::fluid_synth_get_channel_preset(synth, static_cast<int>(channel));
    if (preset == nullptr) continue;
    held[channel] = {fl::fluid_sfont_get_id(fl::fluid_preset_get_sfont(preset)),
                     fl::fluid_preset_get_banknum(preset), fl::fluid_preset_get_num(preset), true};
  }
  // The system reset is the only call that clears the effect tails, but it also puts every
  // channel on the piano or the drum kit and loads their samples. With every bank hidden it
  // finds no preset to load; the pins keep the held presets' samples loaded until they are
  // selected again.
  for (const Held& h : held) {
    if (h.present) fl::fluid_synth_pin_preset(synth, h.font, h.bank, h.program);
  }
  {
    const HiddenBanks hidden(synth);
    fl::fluid_synth_system_reset(synth);
  }
  for (std::size_t channel = 0; channel < held.size(); ++channel) {
    const Held& h = held[channel];
    if (h.present) {
      fl::fluid_synth_program_select(synth, static_cast<int>(channel), h.font, h.bank, h.program);
    }
  }
  for (const Held& h : held) {
    if (h.present) fl::fluid_synth_unpin_preset(synth, h.font, h.bank, h.program);
  }
  // The reset lets notes ring through their release; this stops them at once.
  fl::fluid_synth_all_sounds_off(synth, -1);
}

void FluidSynthEngine::render(float* left, float* right, int frames) {
  fl::fluid_synth_write_float(synth_.get(), frames, left, 0, 1, right, 0, 1);
}

}  // namespace zondrel::midi
