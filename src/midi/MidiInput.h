#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zondrel::midi {

class RtMidiClient;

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
  const std::string& problem() const { return problem_; }
  const std::string& portName() const { return portName_; }

  // Whether the port is still there; once its server stopped or the port left, the input is
  // closed and problem() says why.
  bool stillThere();
  void close();

 private:
  bool jack_ = false;
  std::unique_ptr<RtMidiClient> in_;
  Receiver receiver_;
  std::string portName_;
  std::string problem_;
};

// Names of the input ports of both APIs; empty with *error set when none can be listed.
std::vector<std::string> listMidiInputs(std::string* error);

}  // namespace zondrel::midi
