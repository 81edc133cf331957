#pragma once

#include <vector>

#include "accordion/ButtonChoice.h"
#include "midi/Smf.h"
#include "records/Step.h"

namespace zondrel::records {

// File ticks per step: each step of a record is one quarter note of the exported file.
inline constexpr int kExportDivision = 480;

// A record as one pass of playback sounds it, as a Standard MIDI File of format 1: track 1
// holds the tempo (one quarter note per tick of the player), then one track per voice that
// sounds, on the voice's own channel. Each voice track begins with the starting instrument;
// instrument steps become program changes on every voice channel; ringing pauses let the notes
// go on, mute pauses end them. tempo is the player's tempo value (0..5000).
midi::Smf exportMidi(const std::vector<Step>& steps, int stepCount,
                     const accordion::ButtonNotes& notes, int tempo, int instrument);

}  // namespace zondrel::records
