/*
 * Turns the output choice into a device. createOutput() reads "none", "port:NAME", "file:PATH" or
 * the synthesizer, and falls back to the embedded synthesizer when a port is unavailable or the
 * choice is unknown. chooseSynthesizer() builds the synthesizer now, or wraps its construction in
 * a DeferredDevice. That device queues open, send and close until start() builds the real device
 * and replays them in order. Notices and details tell the caller about each fallback.
 */
#include "midi/DeviceFactory.h"

#include <string_view>
#include <utility>

#include "midi/FluidSynthDevice.h"
#include "midi/MidiFileDevice.h"
#include "midi/NullDevice.h"
#include "midi/RtMidiDevice.h"

namespace zondrel::midi {

namespace {

constexpr std::string_view kPortPrefix = "port:";
constexpr std::string_view kFilePrefix = "file:";

void createSynthesizer(const OutputOptions& options, OutputSelection& selection) {
  auto engine = std::make_unique<FluidSynthEngine>(
      FluidSynthOptions{options.soundFont, options.audioDriver, true});
  // The synthesizer is kept only with both a SoundFont and an audio driver; otherwise a NullDevice
  // takes its place and the engine is destroyed on return.
  const bool playable = engine->soundFontLoaded() && !engine->audioDriver().empty();
  selection.notices.insert(selection.notices.end(), engine->notices().begin(),
                           engine->notices().end());
  selection.details.insert(selection.details.end(), engine->details().begin(),
                           engine->details().end());
  if (playable) {
    selection.device = std::make_unique<FluidSynthDevice>(std::move(engine));
  } else {
    // A missing audio output already has the engine's own notice, so only a missing SoundFont adds
    // one here.
    if (!engine->soundFontLoaded()) {
      selection.notices.emplace_back("Without a SoundFont there is no MIDI output.");
    }
    selection.device = std::make_unique<NullDevice>();
  }
}

void chooseSynthesizer(const OutputOptions& options, OutputSelection& selection) {
  if (!options.deferSynth) {
    createSynthesizer(options, selection);
    return;
  }
  // The copy clears deferSynth so the builder creates the synthesizer at once instead of deferring
  // again. It is captured by value because the lambda outlives options.
  OutputOptions now = options;
  now.deferSynth = false;
  auto deferred = std::make_unique<DeferredDevice>([now] {
    OutputSelection late;
    createSynthesizer(now, late);
    return late;
  });
  // The raw pointer stays valid only while selection.device owns the deferred device.
  selection.deferred = deferred.get();
  selection.device = std::move(deferred);
}

}  // namespace

DeferredDevice::DeferredDevice(Builder build) : build_(std::move(build)) {}

OutputSelection DeferredDevice::start() {
  // A second call finds device_ set and returns an empty selection, so notices come back only
  // once.
  if (device_) return {};
  OutputSelection built = build_();
  device_ = std::move(built.device);
  // Problems of the real device go out through this device's reportProblem, so a listener set on
  // the deferred device still hears them.
  device_->setProblemListener([this](const std::string& problem) { reportProblem(problem); });
  // Replayed in arrival order, for example open, send, send, close. The results are discarded, and
  // the queue's memory is released afterwards.
  for (const Kept& kept : kept_) {
    switch (kept.call) {
      case Call::Open:
        device_->open();
        break;
      case Call::Send:
        device_->send(kept.word);
        break;
      case Call::Close:
        device_->close();
        break;
    }
  }
  kept_.clear();
  kept_.shrink_to_fit();
  return built;
}

MidiResult DeferredDevice::open() {
  if (device_) return device_->open();
  kept_.push_back({Call::Open, 0});
  return result::kNoError;
}

MidiResult DeferredDevice::send(std::uint32_t word) {
  if (device_) return device_->send(word);
  kept_.push_back({Call::Send, word});
  return result::kNoError;
}

MidiResult DeferredDevice::close() {
  if (device_) return device_->close();
  kept_.push_back({Call::Close, 0});
  return result::kNoError;
}

std::string DeferredDevice::description() const {
  return device_ ? device_->description() : "embedded synthesizer (starting)";
}

OutputSelection createOutput(const OutputOptions& options) {
  OutputSelection selection;
  const std::string& choice = options.midiOut;

  if (choice == "none") {
    selection.device = std::make_unique<NullDevice>();
  } else if (choice.starts_with(kPortPrefix)) {
    // For "port:Out 1", name is "Out 1"; if the port is unavailable, its problem text goes into
    // the notice.
    const std::string name = choice.substr(kPortPrefix.size());
    auto port = std::make_unique<RtMidiDevice>(name);
    if (port->available()) {
      selection.device = std::move(port);
    } else {
      selection.notices.push_back("MIDI port \"" + name + "\" is unavailable (" + port->problem() +
                                  "); using the embedded synthesizer.");
      chooseSynthesizer(options, selection);
    }
  } else if (choice.starts_with(kFilePrefix) && choice.size() > kFilePrefix.size()) {
    selection.device = std::make_unique<MidiFileDevice>(choice.substr(kFilePrefix.size()));
  } else {
    // An empty choice and "synth" both pick the synthesizer without a notice.
    if (choice != "synth" && !choice.empty()) {
      selection.notices.push_back("Unknown MIDI output \"" + choice +
                                  "\" (expected synth, none, port:NAME or file:PATH); using the "
                                  "embedded synthesizer.");
    }
    chooseSynthesizer(options, selection);
  }
  return selection;
}

}  // namespace zondrel::midi
