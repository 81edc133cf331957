#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "midi/MidiDevice.h"

namespace zondrel::midi {

// Keeps every call it gets, in order, so tests and audits can compare the exact messages.
// An event is either a short message word or an open/close marker.
class RecordingDevice : public MidiDevice {
 public:
  enum class Kind { Open, Message, Close };
  struct Event {
    Kind kind;
    std::uint32_t word;
  };

  MidiResult open() override {
    events.push_back({Kind::Open, 0});
    return openResult;
  }
  MidiResult send(std::uint32_t word) override {
    events.push_back({Kind::Message, word});
    return result::kNoError;
  }
  MidiResult close() override {
    events.push_back({Kind::Close, 0});
    return result::kNoError;
  }
  std::string description() const override { return "recording device"; }

  std::vector<std::uint32_t> words() const {
    std::vector<std::uint32_t> out;
    for (const Event& e : events) {
      if (e.kind == Kind::Message) out.push_back(e.word);
    }
    return out;
  }
  void clear() { events.clear(); }

  std::vector<Event> events;
  MidiResult openResult = result::kNoError;
};

}  // namespace zondrel::midi
