/*
 * Stands for a single-output system over one MidiDevice, with at most one handle open at a time.
 * Each open draws a new nonzero number from a counter, and sends and closes reach the device only
 * for the handle currently open. The destructor closes the device when a handle is still open.
 */
#include "midi/MidiSystem.h"

namespace zondrel::midi {

MidiSystem::MidiSystem(std::unique_ptr<MidiDevice> device) : device_(std::move(device)) {}

MidiSystem::~MidiSystem() {
  if (openHandle_ != 0) device_->close();
}

MidiResult MidiSystem::midiOutOpen(MidiHandle& handle, int deviceId) {
  // Only the mapper and device 0 exist; any other number is refused before the device is touched.
  if (deviceId != kMidiMapper && deviceId != 0) return result::kBadDeviceId;
  if (openHandle_ != 0) return result::kAllocated;
  if (const MidiResult r = device_->open(); r != result::kNoError) return r;
  openHandle_ = nextHandle_++;
  // On wrap-around the counter skips 0, since 0 marks that no handle is open.
  if (nextHandle_ == 0) nextHandle_ = 1;
  handle = openHandle_;
  return result::kNoError;
}

MidiResult MidiSystem::midiOutShortMsg(MidiHandle handle, std::uint32_t word) {
  if (handle == 0 || handle != openHandle_) return result::kInvalidHandle;
  return device_->send(word);
}

MidiResult MidiSystem::midiOutClose(MidiHandle handle) {
  if (handle == 0 || handle != openHandle_) return result::kInvalidHandle;
  // The handle is given up before the device closes, so it is invalid even when the close fails.
  openHandle_ = 0;
  return device_->close();
}

std::string MidiSystem::midiOutGetErrorText(MidiResult code) {
  switch (code) {
    case result::kNoError:
      return "The specified command was carried out.";
    case result::kError:
      return "Undefined external error.";
    case result::kBadDeviceId:
      return "A device ID has been used that is out of range for your system.";
    case result::kNotEnabled:
      return "The driver was not enabled.";
    case result::kAllocated:
      return "The specified device is already in use.";
    case result::kInvalidHandle:
      return "The device handle is invalid.";
    case result::kNoDriver:
      return "There is no driver installed on your system.";
    case result::kNoMemory:
      return "There is not enough memory available for this task.";
    case result::kNotSupported:
      return "This function is not supported.";
    case result::kInvalidParameter:
      return "An invalid parameter was passed to a system function.";
    default:
      return "Unknown MIDI error " + std::to_string(code) + ".";
  }
}

}  // namespace zondrel::midi
