#include "midi/RtMidiDevice.h"

#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "midi/ChannelMessage.h"

namespace zondrel::midi {

namespace {

constexpr const char* kClientName = "Zondrel";
constexpr const char* kOutputPortName = "Zondrel output";
// Without it, creating the ALSA client fails after RtMidi and ALSA have both printed errors.
constexpr const char* kSequencerDevice = "/dev/snd/seq";

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::unique_ptr<RtMidiOut> openSequencer(std::string* error) {
  if (access(kSequencerDevice, F_OK) != 0) {
    *error = std::string("no ALSA sequencer (") + kSequencerDevice + " is missing)";
    return nullptr;
  }
  try {
    return std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, kClientName);
  } catch (const RtMidiError& e) {
    *error = e.getMessage();
    return nullptr;
  }
}

std::vector<std::string> portNames(RtMidiOut& out) {
  std::vector<std::string> names;
  const unsigned int count = out.getPortCount();
  for (unsigned int i = 0; i < count; ++i) names.push_back(out.getPortName(i));
  return names;
}

}  // namespace

RtMidiDevice::RtMidiDevice(std::string nameContains) : wanted_(std::move(nameContains)) {
  out_ = openSequencer(&problem_);
  if (!out_) return;
  try {
    const std::string needle = lowered(wanted_);
    for (const std::string& name : portNames(*out_)) {
      if (lowered(name).find(needle) != std::string::npos) {
        portName_ = name;
        return;
      }
    }
    problem_ = "no port name contains \"" + wanted_ + "\"";
  } catch (const RtMidiError& e) {
    problem_ = e.getMessage();
  }
}

RtMidiDevice::~RtMidiDevice() {
  if (isOpen()) close();
}

bool RtMidiDevice::isOpen() const {
  return out_ && out_->isPortOpen();
}

MidiResult RtMidiDevice::open() {
  if (!available()) return result::kNoDriver;
  if (isOpen()) return result::kNoError;
  try {
    // Ports come and go; find this one's current number by its full name.
    const std::vector<std::string> names = portNames(*out_);
    const auto found = std::find(names.begin(), names.end(), portName_);
    if (found == names.end()) {
      problem_ = "port \"" + portName_ + "\" has gone";
      return result::kBadDeviceId;
    }
    out_->openPort(static_cast<unsigned int>(found - names.begin()), kOutputPortName);
  } catch (const RtMidiError& e) {
    problem_ = e.getMessage();
    return result::kError;
  }
  problem_.clear();
  return result::kNoError;
}

MidiResult RtMidiDevice::send(std::uint32_t word) {
  if (!isOpen()) return result::kInvalidHandle;
  const MessageBytes bytes = unpackMessage(word);
  if (bytes[0] < 0x80) return result::kInvalidParameter;
  const std::size_t length = channelMessageLength(bytes[0]);
  if (length == 0) return result::kNotSupported;
  try {
    out_->sendMessage(bytes.data(), length);
  } catch (const RtMidiError& e) {
    problem_ = e.getMessage();
    return result::kError;
  }
  return result::kNoError;
}

MidiResult RtMidiDevice::close() {
  if (!isOpen()) return result::kNoError;
  MidiResult outcome = result::kNoError;
  try {
    for (const MessageBytes& message : silencingMessages()) {
      out_->sendMessage(message.data(), message.size());
    }
  } catch (const RtMidiError& e) {
    problem_ = e.getMessage();
    outcome = result::kError;
  }
  try {
    out_->closePort();
  } catch (const RtMidiError& e) {
    problem_ = e.getMessage();
    outcome = result::kError;
  }
  return outcome;
}

std::string RtMidiDevice::description() const {
  if (!available()) return "MIDI port \"" + wanted_ + "\" (unavailable: " + problem_ + ")";
  return "MIDI port " + portName_;
}

std::vector<std::string> listMidiPorts(std::string* error) {
  std::string problem;
  std::vector<std::string> names;
  if (std::unique_ptr<RtMidiOut> out = openSequencer(&problem)) {
    try {
      names = portNames(*out);
    } catch (const RtMidiError& e) {
      problem = e.getMessage();
    }
  }
  if (error != nullptr) *error = problem;
  return names;
}

}  // namespace zondrel::midi
