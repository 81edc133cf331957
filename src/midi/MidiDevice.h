#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "midi/MidiConstants.h"

namespace zondrel::midi {

// One output backend behind the mapper: the embedded synthesizer, an external port, a MIDI
// file, or nothing. MidiSystem calls send() only between a successful open() and close().
class MidiDevice {
 public:
  virtual ~MidiDevice() = default;

  virtual MidiResult open() = 0;
  // word = status + 256 * data1 + 65536 * data2, top byte zero.
  virtual MidiResult send(std::uint32_t word) = 0;
  // Silences everything the device sounds (notes, reverb tails), then closes it.
  virtual MidiResult close() = 0;

  // Short human-readable name of the output, e.g. "embedded synthesizer (pulseaudio)".
  virtual std::string description() const = 0;

  // Told, once per failure, when output the user expects is lost (a MIDI file that cannot be
  // written); MIDI errors themselves stay silent.
  using ProblemListener = std::function<void(const std::string& problem)>;
  void setProblemListener(ProblemListener listener) { problemListener_ = std::move(listener); }

 protected:
  void reportProblem(const std::string& problem) const {
    if (problemListener_) problemListener_(problem);
  }

 private:
  ProblemListener problemListener_;
};

}  // namespace zondrel::midi
