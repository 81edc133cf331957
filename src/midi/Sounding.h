#pragma once

#include "app/core/AppState.h"
#include "midi/MidiOut.h"

namespace zondrel::midi {

inline constexpr int kVelocity = 99;
inline constexpr int kFirstInstrument = 1;
inline constexpr int kLastInstrument = 128;

// Sounds state.currentNote on channel midiChannel + 1 with activeInstrument: a note-off for
// note 1, a program change, then the note-on. Stops nothing that already sounds.
void playnote(app::AppState& state, MidiOut& out);

// A note-off for the note of each chord voice 1..4, voice k on channel k + 1. Leaves
// midiChannel at 4.
void StopChannelNotes(app::AppState& state, MidiOut& out);

}  // namespace zondrel::midi
