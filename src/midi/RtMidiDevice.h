#pragma once

#include <memory>
#include <string>
#include <vector>

#include "midi/MidiDevice.h"

namespace zondrel::midi {

class RtMidiClient;

// An external MIDI port through the ALSA sequencer (JACK is never used: without a server its
// client can bring the program down).
class RtMidiDevice : public MidiDevice {
 public:
  // Picks the first output port whose name contains nameContains, ignoring case.
  explicit RtMidiDevice(std::string nameContains);
  ~RtMidiDevice() override;

  RtMidiDevice(const RtMidiDevice&) = delete;
  RtMidiDevice& operator=(const RtMidiDevice&) = delete;

  // False when the sequencer cannot be reached or no port matches; problem() says which.
  bool available() const { return !portName_.empty(); }
  const std::string& problem() const { return problem_; }
  const std::string& portName() const { return portName_; }

  MidiResult open() override;
  MidiResult send(std::uint32_t word) override;
  // Sends All Sound Off and All Notes Off on every channel, then closes the port.
  MidiResult close() override;
  std::string description() const override;

 private:
  bool isOpen() const;

  std::string wanted_;
  std::unique_ptr<RtMidiClient> out_;
  std::string portName_;
  std::string problem_;
};

// Names of the ALSA sequencer output ports; empty with *error set when they cannot be listed.
std::vector<std::string> listMidiPorts(std::string* error);

}  // namespace zondrel::midi
