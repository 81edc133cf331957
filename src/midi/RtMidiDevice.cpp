/*
 * Drives one ALSA sequencer output port through an RtMidiClient made when the device is
 * constructed. The constructor remembers the full name of the first port that matches. open()
 * looks that name up again and opens it by its current number, send() unpacks a word to just the
 * bytes its status needs, and close() silences the port before closing it. Each failure leaves its
 * reason in problem_ and returns a MidiResult code.
 */
#include "midi/RtMidiDevice.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "midi/ChannelMessage.h"
#include "midi/RtMidiClient.h"

namespace zondrel::midi {

namespace {

constexpr const char* kClientName = "Zondrel";
constexpr const char* kOutputPortName = "Zondrel output";
// Without it, creating the ALSA client fails after RtMidi and ALSA have both printed errors.
constexpr const char* kSequencerDevice = "/dev/snd/seq";
constexpr const char* kNotListed = "the ALSA sequencer's ports could not be listed";

std::string lowered(std::string text) {
  // Each char is cast to unsigned char first, since std::tolower needs a value an unsigned char
  // can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::unique_ptr<RtMidiClient> openSequencer(std::string* error) {
  if (access(kSequencerDevice, F_OK) != 0) {
    *error = std::string("no ALSA sequencer (") + kSequencerDevice + " is missing)";
    return nullptr;
  }
  return RtMidiClient::make(RtMidiClient::Direction::Output, RTMIDI_API_LINUX_ALSA, kClientName,
                            error);
}

}  // namespace

RtMidiDevice::RtMidiDevice(std::string nameContains) : wanted_(std::move(nameContains)) {
  out_ = openSequencer(&problem_);
  if (!out_) return;
  const auto names = out_->portNames();
  if (!names) {
    problem_ = kNotListed;
    return;
  }
  const std::string needle = lowered(wanted_);
  // The needle is lowered once, and the first match in the library's order wins: "synth" matches a
  // port named "My Synth 1".
  for (const std::string& name : *names) {
    if (lowered(name).find(needle) != std::string::npos) {
      portName_ = name;
      return;
    }
  }
  problem_ = "no port name contains \"" + wanted_ + "\"";
}

RtMidiDevice::~RtMidiDevice() {
  if (isOpen()) close();
}

bool RtMidiDevice::isOpen() const {
  return out_ && out_->isPortOpen();
}

MidiResult RtMidiDevice::open() {
  if (!available()) return result::kNoDriver;
  // Opening a port that is already open does nothing and succeeds.
  if (isOpen()) return result::kNoError;
  // Ports come and go; find this one's current number by its full name.
  const auto names = out_->portNames();
  if (!names) {
    problem_ = kNotListed;
    return result::kError;
  }
  const auto found = std::find(names->begin(), names->end(), portName_);
  if (found == names->end()) {
    problem_ = "port \"" + portName_ + "\" has gone";
    return result::kBadDeviceId;
  }
  // The port's index in this fresh list is its number right now.
  if (!out_->openPort(static_cast<unsigned int>(found - names->begin()), kOutputPortName)) {
    problem_ = "port \"" + portName_ + "\" could not be opened";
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
  // A status for which channelMessageLength gives 0 has no length known here, so nothing is sent.
  if (length == 0) return result::kNotSupported;
  if (!out_->send(bytes.data(), static_cast<int>(length))) {
    problem_ = "a message to port \"" + portName_ + "\" was not sent";
    return result::kError;
  }
  return result::kNoError;
}

MidiResult RtMidiDevice::close() {
  if (!isOpen()) return result::kNoError;
  MidiResult outcome = result::kNoError;
  // Every silencing message is tried even after one fails, and the port is closed either way; a
  // single failure makes the result kError.
  for (const MessageBytes& message : silencingMessages()) {
    if (!out_->send(message.data(), static_cast<int>(message.size()))) {
      problem_ = "the notes on port \"" + portName_ + "\" could not be silenced";
      outcome = result::kError;
    }
  }
  out_->closePort();
  return outcome;
}

std::string RtMidiDevice::description() const {
  if (!available()) return "MIDI port \"" + wanted_ + "\" (unavailable: " + problem_ + ")";
  return "MIDI port " + portName_;
}

std::vector<std::string> listMidiPorts(std::string* error) {
  std::string problem;
  std::vector<std::string> names;
  // A temporary client lists the ports and is freed when this block ends; on success *error is
  // cleared.
  if (std::unique_ptr<RtMidiClient> out = openSequencer(&problem)) {
    if (auto listed = out->portNames()) {
      names = std::move(*listed);
    } else {
      problem = kNotListed;
    }
  }
  if (error != nullptr) *error = problem;
  return names;
}

}  // namespace zondrel::midi
