#pragma once

#include <vector>

#include "accordion/BassLayout.h"
#include "accordion/ButtonChoice.h"
#include "midi/Smf.h"
#include "records/RecordFile.h"
#include "records/Step.h"

namespace zondrel::records {

// File ticks per step: each step of a record is one quarter note of the exported file.
inline constexpr int kExportDivision = 480;

// The left hand's channels of an exported file, 1-based, where MIDI accordions send the bass
// and the chords and where tune converters put them. In a file with bass the treble's first
// voice moves to channel 1, the melody's channel in that convention, so no treble note shares a
// channel with the chords.
inline constexpr int kExportBassChannel = 2;
inline constexpr int kExportChordChannel = 3;
inline constexpr int kExportMelodyChannel = 1;
// The names of the left hand's tracks; the treble's are "Voice 1" to "Voice 4".
inline constexpr const char* kBassTrackName = "Bass";
inline constexpr const char* kChordTrackName = "Chords";

// A record as one pass of playback sounds it, as a Standard MIDI File of format 1: track 1
// holds the tempo (one quarter note per tick of the player), then one track per voice that
// sounds, on the voice's own channel. Each voice track begins with the starting instrument;
// instrument steps become program changes on every voice channel; ringing pauses let the notes
// go on, mute pauses end them. tempo is the player's tempo value (0..5000).
//
// With a bass layout, the steps' bass buttons sound as playback sounds them: each chord step
// strikes its bass anew (its last bass note button on the bass track, its last chord button on
// the chord track, with the layout's notes in the step's direction), a chord step without bass
// ends them, a ringing pause lets them go on. Without a layout, or when no step's bass sounds,
// the file is the treble's alone.
midi::Smf exportMidi(const std::vector<Step>& steps, int stepCount,
                     const accordion::ButtonNotes& notes, int tempo, int instrument,
                     const accordion::BassLayout* bass = nullptr);

// The steps of a record with its bass part attached to them.
std::vector<Step> stepsOf(const Record& record);

}  // namespace zondrel::records
