/*
 * Wraps one MidiSystem handle. Opening first closes any handle held, and sending checks the
 * message's ranges before the system sees it. Every failure code, a send with no handle included,
 * goes to midi_outerr, which counts it and keeps its text rather than showing it.
 */
#include "midi/MidiOut.h"

namespace zondrel::midi {

bool MidiOut::Midi_Out_Open(std::int16_t dev_id) {
  Midi_Out_close();
  MidiHandle handle = 0;
  const MidiResult r = system_.midiOutOpen(handle, dev_id);
  if (r != result::kNoError) {
    midi_outerr(static_cast<std::int16_t>(r));
    return false;
  }
  midiHandle_ = handle;
  return true;
}

void MidiOut::Midi_Out_close() {
  if (!midiHandle_) return;
  const MidiResult r = system_.midiOutClose(*midiHandle_);
  midiHandle_.reset();
  // Counted only when a handle was held, even when the system reports an error on closing.
  ++closeCount_;
  if (r != result::kNoError) midi_outerr(static_cast<std::int16_t>(r));
}

void MidiOut::midi_outerr(std::int16_t midi_error) {
  ++errorCount_;
  lastErrorText_ = MidiSystem::midiOutGetErrorText(static_cast<MidiResult>(midi_error));
}

void MidiOut::SendShortMessage(std::int16_t status, std::int16_t data1, std::int16_t data2) {
  const bool valid = status >= 0x80 && status <= 0xFF && data1 >= 0 && data1 <= kMaxDataValue &&
                     data2 >= 0 && data2 <= kMaxDataValue;
  if (!valid) {
    midi_outerr(static_cast<std::int16_t>(result::kInvalidParameter));
    return;
  }
  // Example: status 0x90, data1 60, data2 100 pack to 0x00643C90.
  const std::uint32_t word =
      packdword(static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(data1),
                static_cast<std::uint8_t>(data2));
  const MidiResult r =
      midiHandle_ ? system_.midiOutShortMsg(*midiHandle_, word) : result::kInvalidHandle;
  if (r != result::kNoError) midi_outerr(static_cast<std::int16_t>(r));
}

void MidiOut::ResetMidi() {
  Midi_Out_close();
  Midi_Out_Open(kMidiMapper);
}

}  // namespace zondrel::midi
