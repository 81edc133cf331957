/*
 * Finds and opens a MIDI input port whose name contains a given text, trying JACK first and then
 * ALSA, and hands each channel message it receives to a receiver. A backend gets an RtMidiClient
 * only when its server socket or sequencer device exists. The first port outside this program's
 * own client whose name contains the text, ignoring case, is opened. Failures are kept as an
 * InputProblem whose kind and side pick a translation key and an English text from a table.
 * stillThere() notices a stopped server or a vanished port and closes the input.
 */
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

using Kind = InputProblem::Kind;

struct ReasonText {
  Kind kind;
  bool jack;
  const char* key;
  const char* english;
};
// Searched in order: NotListed and Refused have a JACK row and an ALSA row; every other kind has
// one row, and its jack flag is ignored.
constexpr ReasonText kReasons[] = {
    {Kind::NoSystem, false, "midiin.why.noSystem",
     "neither a JACK server nor an ALSA sequencer runs"},
    {Kind::NoSuchPort, false, "midiin.why.noSuchPort", "no MIDI input port name contains \"%1\""},
    {Kind::NotListed, true, "midiin.why.jackNotListed",
     "the ports of the JACK server could not be listed"},
    {Kind::NotListed, false, "midiin.why.alsaNotListed",
     "the ports of the ALSA sequencer could not be listed"},
    {Kind::NotOpened, false, "midiin.why.notOpened", "MIDI input \"%1\" could not be opened"},
    {Kind::ServerStopped, true, "midiin.why.jackStopped", "the JACK server has stopped"},
    {Kind::PortGone, false, "midiin.why.portGone", "MIDI input \"%1\" has gone"},
    {Kind::Refused, true, "midiin.why.jackRefused", "the JACK server refused a MIDI client"},
    {Kind::Refused, false, "midiin.why.alsaRefused", "the ALSA sequencer refused a MIDI client"},
    {Kind::NoLibrary, false, "midiin.why.noLibrary",
     "the MIDI port library could not be opened (%1)"},
    {Kind::NoClient, false, "midiin.why.noClient", "the MIDI port library could not make a client"},
};

const ReasonText* reasonOf(const InputProblem& p) {
  for (const ReasonText& r : kReasons) {
    const bool sideMatters = p.kind == Kind::NotListed || p.kind == Kind::Refused;
    if (r.kind == p.kind && (!sideMatters || r.jack == p.jack)) return &r;
  }
  return nullptr;
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A JACK client is made only when a server runs: without one, the library's client crashes.
std::unique_ptr<RtMidiClient> client(RtMidiApi api, InputProblem* problem) {
  // Returns null without touching *problem when the server or device is absent, so the caller can
  // tell "nothing reachable" (NoSystem) from a library or client failure.
  if (api == RTMIDI_API_UNIX_JACK) {
    if (!jackServerRunning()) return nullptr;
    // A client whose server stops writes to a closed socket; that must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
  } else if (access(kSequencerDevice, F_OK) != 0) {
    return nullptr;
  }
  std::string error;
  std::string libraryReason;
  // NoClient stands when make() fails without naming a reason.
  RtMidiClient::Failure failure = RtMidiClient::Failure::NoClient;
  auto made = RtMidiClient::make(RtMidiClient::Direction::Input, api, kClientName, &error, &failure,
                                 &libraryReason);
  if (!made) {
    const bool jack = api == RTMIDI_API_UNIX_JACK;
    switch (failure) {
      case RtMidiClient::Failure::NoLibrary:
        *problem = {Kind::NoLibrary, jack, libraryReason};
        break;
      case RtMidiClient::Failure::NoClient:
        *problem = {Kind::NoClient, jack, {}};
        break;
      case RtMidiClient::Failure::Refused:
        *problem = {Kind::Refused, jack, {}};
        break;
    }
  }
  return made;
}

void deliver(double, const unsigned char* message, std::size_t size, void* data) {
  // Drops empty messages, stray data bytes and system messages (status 0xF0 and up), so only
  // channel messages reach the receiver.
  if (message == nullptr || size == 0 || message[0] < 0x80 || message[0] >= 0xF0) return;
  (*static_cast<MidiInput::Receiver*>(data))(std::vector<unsigned char>(message, message + size));
}

}  // namespace

const char* InputProblem::key() const {
  const ReasonText* r = reasonOf(*this);
  return r ? r->key : "";
}

const char* InputProblem::english() const {
  const ReasonText* r = reasonOf(*this);
  return r ? r->english : "";
}

std::string InputProblem::text() const {
  std::string out = english();
  // Only the first %1 is replaced: NoSuchPort with subject "keys" reads: no MIDI input port name
  // contains "keys".
  if (const auto at = out.find("%1"); at != std::string::npos) out.replace(at, 2, subject);
  return out;
}

MidiInput::MidiInput(const std::string& nameContains, Receiver receiver)
    : receiver_(std::move(receiver)) {
  // Both sides are lowered, so "KEY" finds "USB Keystation".
  const std::string needle = lowered(nameContains);
  bool reached = false;
  for (RtMidiApi api : {RTMIDI_API_UNIX_JACK, RTMIDI_API_LINUX_ALSA}) {
    std::unique_ptr<RtMidiClient> in = client(api, &problem_);
    if (!in) continue;
    reached = true;
    const auto names = in->portNames();
    if (!names) {
      problem_ = {Kind::NotListed, api == RTMIDI_API_UNIX_JACK, {}};
      continue;
    }
    for (std::size_t i = 0; i < names->size(); ++i) {
      const std::string& name = (*names)[i];
      // Ports whose names start with the client name "Zondrel" are skipped, both here and in
      // listMidiInputs.
      if (name.starts_with(kClientName)) continue;
      if (lowered(name).find(needle) == std::string::npos) continue;
      in->setCallback(deliver, &receiver_);
      in->ignoreTypes(true, true, true);
      // A matching port that fails to open ends the search in this backend; the next backend is
      // still tried.
      if (!in->openPort(static_cast<unsigned int>(i), kInputPortName)) {
        in->cancelCallback();
        problem_ = {Kind::NotOpened, false, name};
        break;
      }
      portName_ = name;
      jack_ = api == RTMIDI_API_UNIX_JACK;
      in_ = std::move(in);
      // Success clears any problem left by an earlier backend.
      problem_ = {};
      return;
    }
  }
  // A problem met on the way (library, client, listing or opening) outranks the generic NoSuchPort
  // or NoSystem.
  if (problem_.kind != Kind::None) return;
  problem_ = reached ? InputProblem{Kind::NoSuchPort, false, nameContains}
                     : InputProblem{Kind::NoSystem, false, {}};
}

MidiInput::~MidiInput() {
  close();
}

bool MidiInput::stillThere() {
  if (!in_) return false;
  // A stopped JACK server is reported as such rather than as a vanished port.
  if (jack_ && !jackServerRunning()) {
    problem_ = {Kind::ServerStopped, true, {}};
    close();
    return false;
  }
  const auto names = in_->portNames();
  // The port is looked up by its full remembered name; a listing that fails counts as gone.
  if (names && std::find(names->begin(), names->end(), portName_) != names->end()) return true;
  problem_ = {Kind::PortGone, false, portName_};
  close();
  return false;
}

void MidiInput::close() {
  if (!in_) return;
  // The callback is cancelled before the port closes and the client is freed.
  in_->cancelCallback();
  in_->closePort();
  in_.reset();
}

std::vector<std::string> listMidiInputs(std::string* error) {
  InputProblem problem;
  std::vector<std::string> names;
  bool reached = false;
  // The last problem met is kept even when the other backend lists its ports.
  for (RtMidiApi api : {RTMIDI_API_UNIX_JACK, RTMIDI_API_LINUX_ALSA}) {
    std::unique_ptr<RtMidiClient> in = client(api, &problem);
    if (!in) continue;
    reached = true;
    const auto listed = in->portNames();
    if (!listed) {
      problem = {Kind::NotListed, api == RTMIDI_API_UNIX_JACK, {}};
      continue;
    }
    for (const std::string& name : *listed) {
      if (!name.starts_with(kClientName)) names.push_back(name);
    }
  }
  if (!reached && problem.kind == Kind::None) problem = {Kind::NoSystem, false, {}};
  // Gives an empty text when nothing went wrong, since kind None has no row in the table.
  if (error != nullptr) *error = problem.text();
  return names;
}

}  // namespace zondrel::midi
