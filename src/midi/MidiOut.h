#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "midi/MidiSystem.h"

namespace zondrel::midi {

// status + 256 * data1 + 65536 * data2, top byte zero.
constexpr std::uint32_t packdword(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
  return static_cast<std::uint32_t>(status) | (static_cast<std::uint32_t>(data1) << 8) |
         (static_cast<std::uint32_t>(data2) << 16);
}

// The program's MIDI output: one device handle, opened and closed through the system, with
// every error handed to midi_outerr and never shown to the user.
class MidiOut {
 public:
  explicit MidiOut(MidiSystem& system) : system_(system) {}

  bool Midi_Out_Open(std::int16_t dev_id);
  void Midi_Out_close();
  void midi_outerr(std::int16_t midi_error);

  // Packs and sends one short message. A status outside 128..255 or a data value outside
  // 0..127 is not a MIDI message: it is dropped and reported as an invalid parameter.
  void SendShortMessage(std::int16_t status, std::int16_t data1, std::int16_t data2);

  // Closes and reopens the output, which silences everything that sounds.
  void ResetMidi();

  bool isOpen() const { return midiHandle_.has_value(); }
  // How often the output was closed: a close silences everything, so what a voice held before
  // the count changed sounds no longer.
  int closeCount() const { return closeCount_; }
  // The last error reported, for diagnostics; nothing shows it to the user.
  int errorCount() const { return errorCount_; }
  const std::string& lastErrorText() const { return lastErrorText_; }

 private:
  MidiSystem& system_;
  std::optional<MidiHandle> midiHandle_;
  int errorCount_ = 0;
  int closeCount_ = 0;
  std::string lastErrorText_;
};

}  // namespace zondrel::midi
