#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "midi/MidiDevice.h"

namespace zondrel::midi {

using MidiHandle = std::uint32_t;

// The operating system's side of MIDI output: open a device by number, send short messages on
// a handle, close it, and tell an error's text. Device -1 (the mapper) and device 0 are the
// output chosen at start-up; there is no other. A handle is valid from its open to its close;
// sending on any other handle fails with kInvalidHandle.
class MidiSystem {
 public:
  explicit MidiSystem(std::unique_ptr<MidiDevice> device);
  ~MidiSystem();

  MidiResult midiOutOpen(MidiHandle& handle, int deviceId);
  MidiResult midiOutShortMsg(MidiHandle handle, std::uint32_t word);
  MidiResult midiOutClose(MidiHandle handle);
  static std::string midiOutGetErrorText(MidiResult code);

  MidiDevice& device() { return *device_; }
  bool isOpen() const { return openHandle_ != 0; }

 private:
  std::unique_ptr<MidiDevice> device_;
  MidiHandle openHandle_ = 0;
  MidiHandle nextHandle_ = 1;
};

}  // namespace zondrel::midi
