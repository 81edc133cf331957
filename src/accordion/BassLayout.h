#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "accordion/Grid.h"

namespace zondrel::accordion {

// The left hand: two rows of bass buttons, each with a function on push and one on pull, a
// single bass note or a chord. Pitches are pitch classes 0..11 (C = 0); the MIDI notes they
// sound follow from the kind: a bass note in the second octave doubled an octave up, as bass
// reeds are, a chord as a close triad in the third octave.

enum class BassKind { Bass, Chord };
enum class ChordKind { Major, Minor, Seventh };

inline constexpr int kBassOctaveBase = 36;   // C2
inline constexpr int kChordOctaveBase = 48;  // C3
// More buttons than any bass side this program draws has.
inline constexpr int kMaxBassButtons = kBassGroupSize;

struct BassFunction {
  BassKind kind = BassKind::Bass;
  int root = 0;  // pitch class
  ChordKind chord = ChordKind::Major;
  std::vector<int> voicing;  // a chord's pitch classes from its lowest note up

  // The MIDI notes this function sounds, lowest first.
  std::vector<int> midiNotes() const;
  // "G", "Bb" for a bass; "G", "Am", "E7" for a chord, as chord symbols are written.
  QString name() const;
  bool operator==(const BassFunction&) const = default;
};

struct BassButton {
  int row = 0;     // 0 outer, 1 inner
  QString letter;  // the Griffschrift letter: capital for a bass, lower case for a chord
  BassFunction push;
  BassFunction pull;
  const BassFunction& function(bool pushing) const { return pushing ? push : pull; }
  bool operator==(const BassButton&) const = default;
};

// Buttons are numbered from 1 in the order of the file: from the end that lies nearest the
// treble's first buttons, the outer row first.
struct BassLayout {
  QString name;    // "Alpine", "Slovenian", "Tex-Mex"
  QString tuning;  // "G-C-F"
  std::vector<BassButton> buttons;

  int count() const { return static_cast<int>(buttons.size()); }
  // The button 1..count() that sounds this function in the direction, if the layout has one.
  std::optional<int> buttonFor(const BassFunction& function, bool pushing) const;
  // Buttons 1..count() that sound a bass (or a chord) of this root in the direction.
  std::optional<int> buttonFor(BassKind kind, int root, bool pushing) const;
  // The directions in which some button sounds this bass or chord: bit 1 pull, bit 2 push
  // (as the button choice counts them); 0 where the layout has it in neither.
  unsigned directionsOf(BassKind kind, int root) const;
  bool operator==(const BassLayout&) const = default;
};

struct BassLayoutResult {
  std::optional<BassLayout> layout;
  QString problem;  // why the file is refused, with its line
};

// A pitch name in English letters with an optional sharp or flat ("C", "F#", "Bb"); nullopt
// for anything else.
std::optional<int> pitchClassOf(const QString& name);
QString pitchName(int pitchClass);

// Reads a layout file's lines. Lines starting with ';' are comments; "LAYOUT:" and "TUNING:"
// name it; each further line is one button: row (outer or inner), letter, push function, pull
// function. A function is a bass ("G", "Bb") or a chord ("G:maj", "A:min", "E:7"), optionally
// with its notes from the lowest ("A:min:C-E-A"); a chord without them sounds in root position.
BassLayoutResult parseBassLayout(const QStringList& lines);
// The lines of a layout file that parseBassLayout reads back as the same layout.
QStringList writeBassLayout(const BassLayout& layout);

// The layouts this program ships, for G-C-F, and the same moved to another tuning.
BassLayout alpineLayout();
BassLayout slovenianLayout();
BassLayout texMexLayout();
BassLayout transposed(const BassLayout& layout, int semitones, const QString& tuning);

// "Bass_G-C-F_Alpine.txt": the file of a layout for a tuning, beside the note tables.
QString bassLayoutFileName(const QString& tuning, const QString& layout);

}  // namespace zondrel::accordion
