/*
 * Turns packed short messages into fluidsynth calls on the engine's synth. open() succeeds only
 * once a SoundFont is loaded, and send() refuses every word until then. close() silences the
 * engine and returns to the unopened state, keeping the engine for a later open().
 */
#include "midi/FluidSynthDevice.h"

#include <filesystem>
#include <utility>

namespace zondrel::midi {

namespace {

constexpr std::uint8_t kKeyPressure = 0xA0;
constexpr std::uint8_t kChannelPressure = 0xD0;
constexpr std::uint8_t kPitchBend = 0xE0;

}  // namespace

FluidSynthDevice::FluidSynthDevice(std::unique_ptr<FluidSynthEngine> engine)
    : engine_(std::move(engine)) {}

MidiResult FluidSynthDevice::open() {
  if (!engine_->soundFontLoaded()) return result::kNoDriver;
  open_ = true;
  return result::kNoError;
}

MidiResult FluidSynthDevice::send(std::uint32_t word) {
  if (!open_) return result::kInvalidHandle;
  // For word 0x403C90 this gives status 0x90 and channel 0. It also gives data1 0x3C and data2
  // 0x40; each data byte is masked to 7 bits.
  const std::uint8_t status = word & 0xFF;
  // A low byte under 0x80 is a data byte, not a status, so the word is rejected.
  if (status < 0x80) return result::kInvalidParameter;
  const int channel = status & 0x0F;
  const int data1 = (word >> 8) & 0x7F;
  const int data2 = (word >> 16) & 0x7F;
  fluid_synth_t* synth = engine_->synth();

  // A note-off for a silent key is ordinary MIDI, so fluidsynth's "not playing" is not an error.
  switch (status & 0xF0) {
    case kNoteOff:
      fl::fluid_synth_noteoff(synth, channel, data1);
      return result::kNoError;
    case kNoteOn:
      // By MIDI convention a note-on with velocity 0 is a note-off.
      if (data2 == 0) {
        fl::fluid_synth_noteoff(synth, channel, data1);
      } else {
        fl::fluid_synth_noteon(synth, channel, data1, data2);
      }
      return result::kNoError;
    case kKeyPressure:
      fl::fluid_synth_key_pressure(synth, channel, data1, data2);
      return result::kNoError;
    case kControlChange:
      fl::fluid_synth_cc(synth, channel, data1, data2);
      return result::kNoError;
    case kProgramChange:
      fl::fluid_synth_program_change(synth, channel, data1);
      return result::kNoError;
    case kChannelPressure:
      fl::fluid_synth_channel_pressure(synth, channel, data1);
      return result::kNoError;
    case kPitchBend:
      // Joins the two 7-bit bytes, low first: data1 0x00 and data2 0x40 give 8192.
      fl::fluid_synth_pitch_bend(synth, channel, data1 | (data2 << 7));
      return result::kNoError;
    // System messages, status 0xF0 and above, reach this case.
    default:
      return result::kNotSupported;
  }
}

MidiResult FluidSynthDevice::close() {
  engine_->silence();
  open_ = false;
  return result::kNoError;
}

std::string FluidSynthDevice::description() const {
  // Without an audio driver the SoundFont's name is left out of the description.
  if (engine_->audioDriver().empty()) return "embedded synthesizer (no audio output)";
  const std::string soundFont = std::filesystem::path(engine_->soundFontPath()).filename().string();
  return "embedded synthesizer (" + engine_->audioDriver() + ", " + soundFont + ")";
}

}  // namespace zondrel::midi
