#include "midi/MidiInput.h"

#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <utility>

#include "midi/JackServer.h"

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
std::unique_ptr<RtMidiIn> client(RtMidi::Api api, std::string* error) {
  if (api == RtMidi::UNIX_JACK) {
    if (!jackServerRunning()) return nullptr;
    // A client whose server stops writes to a closed socket; that must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
  } else if (access(kSequencerDevice, F_OK) != 0) {
    return nullptr;
  }
  try {
    return std::make_unique<RtMidiIn>(api, kClientName);
  } catch (const RtMidiError& e) {
    *error = e.getMessage();
    return nullptr;
  }
}

std::vector<std::string> portNames(RtMidiIn& in) {
  std::vector<std::string> names;
  const unsigned int count = in.getPortCount();
  for (unsigned int i = 0; i < count; ++i) names.push_back(in.getPortName(i));
  return names;
}

// The names that do not belong to this program's own ports.
std::vector<std::string> foreignPortNames(RtMidiIn& in) {
  std::vector<std::string> names = portNames(in);
  std::erase_if(names, [](const std::string& n) { return n.starts_with(kClientName); });
  return names;
}

void deliver(double, std::vector<unsigned char>* message, void* data) {
  if (message == nullptr || message->empty() || (*message)[0] < 0x80 || (*message)[0] >= 0xF0) {
    return;
  }
  (*static_cast<MidiInput::Receiver*>(data))(*message);
}

void quiet(RtMidiError::Type, const std::string&, void*) {}

}  // namespace

MidiInput::MidiInput(const std::string& nameContains, Receiver receiver)
    : receiver_(std::move(receiver)) {
  const std::string needle = lowered(nameContains);
  bool reached = false;
  for (RtMidi::Api api : {RtMidi::UNIX_JACK, RtMidi::LINUX_ALSA}) {
    std::unique_ptr<RtMidiIn> in = client(api, &problem_);
    if (!in) continue;
    reached = true;
    try {
      in->setErrorCallback(quiet, nullptr);
      const std::vector<std::string> names = portNames(*in);
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].starts_with(kClientName)) continue;
        if (lowered(names[i]).find(needle) == std::string::npos) continue;
        in->setCallback(deliver, &receiver_);
        in->ignoreTypes(true, true, true);
        in->openPort(static_cast<unsigned int>(i), kInputPortName);
        portName_ = names[i];
        jack_ = api == RtMidi::UNIX_JACK;
        in_ = std::move(in);
        problem_.clear();
        return;
      }
    } catch (const RtMidiError& e) {
      problem_ = e.getMessage();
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
  try {
    const std::vector<std::string> names = portNames(*in_);
    if (std::find(names.begin(), names.end(), portName_) != names.end()) return true;
    problem_ = "MIDI input \"" + portName_ + "\" has gone";
  } catch (const RtMidiError& e) {
    problem_ = e.getMessage();
  }
  close();
  return false;
}

void MidiInput::close() {
  if (!in_) return;
  try {
    in_->cancelCallback();
    in_->closePort();
  } catch (const RtMidiError& e) {
    problem_ = e.getMessage();
  }
  in_.reset();
}

std::vector<std::string> listMidiInputs(std::string* error) {
  std::string problem;
  std::vector<std::string> names;
  bool reached = false;
  for (RtMidi::Api api : {RtMidi::UNIX_JACK, RtMidi::LINUX_ALSA}) {
    std::unique_ptr<RtMidiIn> in = client(api, &problem);
    if (!in) continue;
    reached = true;
    try {
      in->setErrorCallback(quiet, nullptr);
      for (std::string& name : foreignPortNames(*in)) names.push_back(std::move(name));
    } catch (const RtMidiError& e) {
      problem = e.getMessage();
    }
  }
  if (!reached && problem.empty()) problem = kNoSystem;
  if (error != nullptr) *error = problem;
  return names;
}

}  // namespace zondrel::midi
