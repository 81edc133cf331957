#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zondrel::midi {

class RtMidiClient;

// Why an input port could not be opened, or why it stopped.
struct InputProblem {
  enum class Kind {
    None,
    NoSystem,       // neither a JACK server nor an ALSA sequencer runs
    NoSuchPort,     // no port name contains subject
    NotListed,      // the ports could not be listed
    NotOpened,      // port subject could not be opened
    ServerStopped,  // the JACK server has stopped
    PortGone,       // port subject has gone
    Refused,        // the server refused a client
    NoLibrary,      // the MIDI port library could not be opened; subject: the loader's reason
    NoClient,       // the MIDI port library made no client
  };
  Kind kind = Kind::None;
  bool jack = false;  // NotListed and Refused: about the JACK server, else the ALSA sequencer
  std::string subject;

  // The key of the reason in the language files and its English text, %1 standing for the
  // subject.
  const char* key() const;
  const char* english() const;
  // The English text with the subject filled in.
  std::string text() const;
};

// An external MIDI input port, on the JACK server when one runs and through the ALSA sequencer
// otherwise. Messages arrive on the MIDI library's own thread.
class MidiInput {
 public:
  // Called on the library's thread with each channel message; it must only hand the bytes on.
  using Receiver = std::function<void(std::vector<unsigned char>)>;

  // Opens the first input port whose name contains nameContains, ignoring case.
  MidiInput(const std::string& nameContains, Receiver receiver);
  ~MidiInput();

  MidiInput(const MidiInput&) = delete;
  MidiInput& operator=(const MidiInput&) = delete;

  bool isOpen() const { return in_ != nullptr; }
  // Why the port could not be opened, or why it stopped.
  const InputProblem& problem() const { return problem_; }
  const std::string& portName() const { return portName_; }

  // Whether the port is still there; once its server stopped (however it ended) or the port
  // left, the input is closed and problem() says why.
  bool stillThere();
  void close();

 private:
  bool jack_ = false;
  std::unique_ptr<RtMidiClient> in_;
  Receiver receiver_;
  std::string portName_;
  InputProblem problem_;
};

// Names of the input ports of both APIs; empty with *error set when none can be listed.
std::vector<std::string> listMidiInputs(std::string* error);

}  // namespace zondrel::midi
