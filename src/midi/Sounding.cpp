/*
 * Sends voice messages straight to MidiOut with raw status bytes. The base is 0x81, 0xC1 or 0x91,
 * plus a channel number, so channel 0 lands on nibble 1. playnote reads midiChannel, currentNote
 * and activeInstrument. StopChannelNotes overwrites midiChannel as it walks voices 1 to 4.
 */
#include "midi/Sounding.h"

namespace zondrel::midi {

void playnote(app::AppState& state, MidiOut& out) {
  const auto channel = static_cast<std::int16_t>(state.midiChannel);
  out.SendShortMessage(static_cast<std::int16_t>(0x81 + channel), 1, 1);
  out.SendShortMessage(static_cast<std::int16_t>(0xC1 + channel),
                       static_cast<std::int16_t>(state.activeInstrument - 1), 0);
  out.SendShortMessage(static_cast<std::int16_t>(0x91 + channel), state.currentNote, kVelocity);
}

void StopChannelNotes(app::AppState& state, MidiOut& out) {
  for (int voice = 1; voice <= 4; ++voice) {
    state.midiChannel = voice;
    out.SendShortMessage(static_cast<std::int16_t>(0x81 + voice),
                         static_cast<std::int16_t>(state.channelNotes[voice]), 1);
  }
}

}  // namespace zondrel::midi
