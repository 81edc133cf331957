#include "midi/MidiInput.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <utility>

#include "midi/JackServer.h"
#include "midi/RtMidiClient.h"

namespace zondrel::midi {

namespace {

constexpr const char* kClientName = "Zondrel";
constexpr const char* kInputPortName = "Zondrel input";
constexpr const char* kSequencerDevice = "/dev/snd/seq";
constexpr const char* kNoSystem = "neither a JACK server nor an ALSA sequencer runs";

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A JACK client is made only when a server runs: without one, the library's client crashes.
std::unique_ptr<RtMidiClient> client(RtMidiApi api, std::string* error) {
  if (api == RTMIDI_API_UNIX_JACK) {
    if (!jackServerRunning()) return nullptr;
    // A client whose server stops writes to a closed socket; that must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
  } else if (access(kSequencerDevice, F_OK) != 0) {
    return nullptr;
  }
  return RtMidiClient::make(RtMidiClient::Direction::Input, api, kClientName, error);
}

const char* systemName(RtMidiApi api) {
  return api == RTMIDI_API_UNIX_JACK ? "the JACK server" : "the ALSA sequencer";
}

void deliver(double, const unsigned char* message, std::size_t size, void* data) {
  if (message == nullptr || size == 0 || message[0] < 0x80 || message[0] >= 0xF0) return;
  (*static_cast<MidiInput::Receiver*>(data))(std::vector<unsigned char>(message, message + size));
}

}  // namespace

MidiInput::MidiInput(const std::string& nameContains, Receiver receiver)
    : receiver_(std::move(receiver)) {
  const std::string needle = lowered(nameContains);
  bool reached = false;
  for (RtMidiApi api : {RTMIDI_API_UNIX_JACK, RTMIDI_API_LINUX_ALSA}) {
    std::unique_ptr<RtMidiClient> in = client(api, &problem_);
    if (!in) continue;
    reached = true;
    const auto names = in->portNames();
    if (!names) {
      problem_ = std::string("the ports of ") + systemName(api) + " could not be listed";
      continue;
    }
    for (std::size_t i = 0; i < names->size(); ++i) {
      const std::string& name = (*names)[i];
      if (name.starts_with(kClientName)) continue;
      if (lowered(name).find(needle) == std::string::npos) continue;
      in->setCallback(deliver, &receiver_);
      in->ignoreTypes(true, true, true);
      if (!in->openPort(static_cast<unsigned int>(i), kInputPortName)) {
        in->cancelCallback();
        problem_ = "MIDI input \"" + name + "\" could not be opened";
        break;
      }
      portName_ = name;
      jack_ = api == RTMIDI_API_UNIX_JACK;
      in_ = std::move(in);
      problem_.clear();
      return;
    }
  }
  if (!problem_.empty()) return;
  problem_ = reached ? "no MIDI input port name contains \"" + nameContains + "\""
                     : std::string(kNoSystem);
}

MidiInput::~MidiInput() {
  close();
}

bool MidiInput::stillThere() {
  if (!in_) return false;
  if (jack_ && !jackServerRunning()) {
    problem_ = "the JACK server has stopped";
    close();
    return false;
  }
  const auto names = in_->portNames();
  if (names && std::find(names->begin(), names->end(), portName_) != names->end()) return true;
  problem_ = "MIDI input \"" + portName_ + "\" has gone";
  close();
  return false;
}

void MidiInput::close() {
  if (!in_) return;
  in_->cancelCallback();
  in_->closePort();
  in_.reset();
}

std::vector<std::string> listMidiInputs(std::string* error) {
  std::string problem;
  std::vector<std::string> names;
  bool reached = false;
  for (RtMidiApi api : {RTMIDI_API_UNIX_JACK, RTMIDI_API_LINUX_ALSA}) {
    std::unique_ptr<RtMidiClient> in = client(api, &problem);
    if (!in) continue;
    reached = true;
    const auto listed = in->portNames();
    if (!listed) {
      problem = std::string("the ports of ") + systemName(api) + " could not be listed";
      continue;
    }
    for (const std::string& name : *listed) {
      if (!name.starts_with(kClientName)) names.push_back(name);
    }
  }
  if (!reached && problem.empty()) problem = kNoSystem;
  if (error != nullptr) *error = problem;
  return names;
}

}  // namespace zondrel::midi
