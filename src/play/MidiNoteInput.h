#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accordion/Grid.h"

namespace zondrel::play {

// The MIDI note each button plays, -1 for a button without one.
using ButtonNotes = std::array<int, accordion::kButtonCount>;

// What an incoming message does to the buttons.
struct MidiNoteEvent {
  enum class Kind {
    None,       // nothing for the buttons
    Press,      // button goes down
    Release,    // button comes up
    NoButton,   // no button plays note
    OtherSide,  // the note's buttons are all on the other side of the bellows direction, push
  };
  Kind kind = Kind::None;
  int button = -1;
  int note = -1;
  bool push = false;
};

// The button that plays note: among those on the required side (any side when there is none,
// the preferred side first), the nearest to previous, and the lowest of equally near ones; -1
// when there is none.
int chooseButton(const ButtonNotes& notes, int note, std::optional<bool> requiredPush,
                 bool preferredPush, int previous);

// "C4" for note 60.
std::string midiNoteName(int note);

// Turns incoming note messages into held buttons. The bellows direction of a note comes from
// the bellows controller when one is named and has moved, else from F1/Space held, else from
// the notes still held; with none of these the side of the last note is preferred, then pull.
class MidiNoteInput {
 public:
  static constexpr int kNoController = -1;

  // A controller number 0..127 whose values from 64 up mean push, or kNoController.
  void setBellowsController(int controller);
  int bellowsController() const { return controller_; }

  MidiNoteEvent receive(const std::vector<unsigned char>& message, const ButtonNotes& notes,
                        bool keysPush);

  bool anyHeld() const { return !held_.empty(); }
  // The held buttons in the order they went down.
  std::vector<int> heldButtons() const;
  // The held buttons' positions in their group (0..33), ascending, each once.
  std::vector<int> heldPositions() const;
  // The side of the button that went down last among the held ones.
  bool heldPush() const;
  // Forgets the held notes and gives back their buttons.
  std::vector<int> releaseAll();

 private:
  MidiNoteEvent press(int note, const ButtonNotes& notes, bool keysPush);
  MidiNoteEvent release(int note);

  int controller_ = kNoController;
  std::optional<bool> controllerPush_;
  std::optional<bool> lastPush_;
  int previous_ = -1;
  std::vector<std::pair<int, int>> held_;  // (note, button)
};

// Which notes that no button plays are written to the terminal: each note once for each reason
// (no button at all, none while the bellows push, none while they pull), and of those at most
// kBurst at once, then one every kGapMs. A note held back by the limit is written when it comes
// again with room to spare.
class UnplayableNoteLog {
 public:
  static constexpr int kBurst = 8;
  static constexpr std::int64_t kGapMs = 250;

  // Whether the NoButton or OtherSide event e goes to the terminal now.
  bool take(const MidiNoteEvent& e, std::int64_t nowMs);

 private:
  static constexpr int kReasons = 3;
  std::bitset<128 * kReasons> told_;
  int tokens_ = kBurst;
  std::optional<std::int64_t> refilledAt_;
};

}  // namespace zondrel::play
