#pragma once

#include <memory>

#include "midi/MidiConstants.h"
#include "midi/MidiOut.h"
#include "midi/MidiSystem.h"
#include "midi/RecordingDevice.h"
#include "midi/Voices.h"

namespace zondrel::test {

// The voices on an open output whose device keeps every word sent, for tests that check the
// exact MIDI words of a journey.
struct VoiceRig {
  VoiceRig() {
    auto d = std::make_unique<midi::RecordingDevice>();
    device = d.get();
    system = std::make_unique<midi::MidiSystem>(std::move(d));
    out = std::make_unique<midi::MidiOut>(*system);
    out->Midi_Out_Open(midi::kMidiMapper);
    voices = std::make_unique<midi::Voices>(*out);
  }
  midi::RecordingDevice* device = nullptr;
  std::unique_ptr<midi::MidiSystem> system;
  std::unique_ptr<midi::MidiOut> out;
  std::unique_ptr<midi::Voices> voices;
};

}  // namespace zondrel::test
