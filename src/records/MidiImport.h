#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "accordion/ButtonChoice.h"
#include "accordion/NoteTable.h"
#include "midi/Smf.h"
#include "records/RecordFile.h"

namespace zondrel::records {

struct MidiImportOptions {
  // The part to take: a track number from 1 (format 1 and 2) or a channel 1..16 (format 0);
  // nothing takes the melody (melodyPart).
  std::optional<int> track;
  // The tempo in percent whose tick the notes are placed on; nothing takes the tune's own.
  std::optional<int> tempoPercent;
};

struct MidiImportResult {
  std::optional<Record> record;
  QString problem;      // why nothing was imported
  QStringList notices;  // what the import changed or left out
  int track = 0;        // the part taken, numbered as MidiImportOptions::track
  int tempoPercent = 0;
  int notes = 0;  // notes taken from the part
  accordion::ButtonChoice choice;
  int firstButtonBellowsChanges = 0;  // the note-by-note choice, for comparison
};

// A note of the file in milliseconds from its start.
struct TimedNote {
  double startMs = 0;
  double endMs = 0;
  int pitch = 0;
};

// The parts of a file: its tracks, or for a single-track file its channels; each with its notes
// in time order. The number is the one MidiImportOptions::track takes.
struct MidiPart {
  int number = 0;
  bool drums = false;  // channel 10
  std::vector<TimedNote> notes;
};
std::vector<MidiPart> midiParts(const midi::Smf& smf);

// The melody: among the parts outside channel 10 that hold at least a quarter as many notes as
// the fullest, the one with the highest mean pitch. -1 when no part holds notes.
int melodyPart(const std::vector<MidiPart>& parts);

// The tempo whose tick fits the tune: a tick as long as the shortest time between two onsets,
// leaving out those shorter than the player's shortest tick (100 ms); 90 % when there is none.
int fittingTempoPercent(const std::vector<TimedNote>& notes);

// A record of the part for the tuning: each onset a chord step (notes that start within 30 ms
// of each other form one chord, at most four voices, the highest kept), held notes ringing
// pauses, rests mute pauses, on the ticks of the tempo; the buttons by chooseButtons.
MidiImportResult importMidi(const midi::Smf& smf, const accordion::NoteTable& table,
                            const QString& noteTableFile, const QString& comment,
                            const MidiImportOptions& options);

}  // namespace zondrel::records
