#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "records/Step.h"

namespace zondrel::records {

// Single loops forward; Repeat swings back and forth; Wait goes forward once, step by step as the
// learner plays them, and ends at the end position; Test is the loader's one pass, which ends
// at the end position; ChordTest is the editor's chord test, which loops over its rows.
enum class PlayMode { Single, Repeat, Wait, Test, ChordTest };

inline constexpr int kMaxTempo = 5000;
inline constexpr int kTempoStep = 100;
inline constexpr int kChordTestFirstTickBase = 5150;
inline constexpr int kPlayPositions = kMaxFileSteps + 1;  // positions 0..500

// An instrument step passed on the way to the step a tick performs.
struct InstrumentChange {
  bool useSelected = false;  // the fixed instrument stays: the selected one is used
  int number = 0;            // otherwise this one
  bool resetOutput = false;  // the output is closed and reopened after the change
};

// What one tick must do.
struct Tick {
  enum class Kind {
    Rest,            // a turn, a wrap or a position that holds no step: nothing sounds
    End,             // the pass has reached its end (Test)
    Chord,           // sound the voices; absent voices are released
    PauseRing,       // the notes sounding go on
    PauseMute,       // release the held voices
    MuteByReset,     // silence by resetting the output (chord test)
    InstrumentFixed  // an instrument step while the instrument is fixed: use the selected one
  };
  Kind kind = Kind::Rest;
  int position = 0;
  std::vector<InstrumentChange> instruments;  // applied before the kind, in order
  Step step;                                  // the step performed
  bool follow = false;                        // the list shows the step's row
  bool loopEnded = false;  // a pass over the section (or the record) has just been completed
};

// The rows a section holds, as play positions (row r is position r + 1).
struct Section {
  int first = 0;
  int last = 0;
  bool operator==(const Section&) const = default;
};

// Position, direction, mode and tempo of playback and of the chord test.
class Player {
 public:
  // Playback: steps at positions 1..N, the end position stepCount as the record gave it.
  void loadRecord(const std::vector<Step>& steps, int stepCount);
  // The chord test: rows at positions 0..N-1, an empty chord at N, the end at N + 1; it starts
  // after the picked row (from the first row when none or the first is picked).
  void loadChordTest(const std::vector<Step>& rows, int testStart);
  // The mode before the chord test comes back.
  void endChordTest();
  bool chordTestRunning() const { return mode_ == PlayMode::ChordTest; }
  // A record was loaded for playback and not put away since.
  bool hasRecord() const { return hasRecord_; }
  void unload() {
    hasRecord_ = false;
    chosenFile_.clear();
  }
  // The file picked in the record list, under Records/, until the player is unloaded.
  const QString& chosenFile() const { return chosenFile_; }
  void setChosenFile(const QString& name) { chosenFile_ = name; }
  // Playback and wait mode keep to these positions, looping over them; the section is clamped
  // to the record's steps and dropped when nothing of it is left. A load drops it.
  void setSection(int first, int last);
  void clearSection() { section_.reset(); }
  const std::optional<Section>& section() const { return section_; }
  // The first start after a load begins before the first step; later starts resume.
  void start();
  // Back to the start, going forward.
  void rewind();
  // Whether the next tick of playback only passes the start position, as the first tick after
  // the first start does.
  bool leadInDue() const { return position_ < 0 && mode_ != PlayMode::ChordTest && !section_; }

  PlayMode mode() const { return mode_; }
  void setMode(PlayMode mode) { mode_ = mode; }
  int position() const { return position_; }
  void setPosition(int position) { position_ = position; }
  int direction() const { return direction_; }
  void setDirection(int direction) { direction_ = direction; }
  int stepCount() const { return stepCount_; }
  bool endReached() const { return endReached_; }
  void setEndReached(bool reached) { endReached_ = reached; }
  void setFixedInstrument(bool fixed) { fixedInstrument_ = fixed; }

  int tempo() const { return tempo_; }
  void setTempo(int tempo) { tempo_ = tempo; }
  void setTempoOffset(int offset) { tempoOffset_ = offset; }
  // Tempo by steps of 100 within 0..5000.
  void changeTempo(int steps);
  int tickInterval() const { return 5000 + tempoOffset_ - tempo_; }
  int chordTestFirstInterval() const { return kChordTestFirstTickBase - tempo_; }
  // "Tempo: 90%"
  int tempoPercent() const { return tempo_ / 50; }

  Tick next();

 private:
  Tick nextPlayback();
  // A turn or a wrap at the section's edge, when the position has left it.
  std::optional<Tick> sectionTurn();
  Tick nextChordTest();
  Step stepAt(int position) const;

  std::vector<Step> steps_;
  int firstPosition_ = 1;
  int stepCount_ = 0;
  int position_ = 0;
  int direction_ = 1;
  PlayMode mode_ = PlayMode::Single;
  PlayMode modeBeforeTest_ = PlayMode::Single;
  bool hasRecord_ = false;
  QString chosenFile_;
  std::optional<Section> section_;
  bool started_ = false;
  bool endReached_ = false;
  bool fixedInstrument_ = false;
  int tempo_ = 0;
  int tempoOffset_ = 0;
};

}  // namespace zondrel::records
