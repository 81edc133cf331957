/*
 * Compares the exact words Voices sends for playnote, stopAll, strike and release, and
 * changeKeyboardChord with expected sequences. Each case presets the held notes in a fresh
 * VoiceRig, clears the recording, acts, and checks the words and the notes held afterwards. A
 * second test checks that out-of-range instruments send nothing but count errors, and that voice
 * numbers outside 1 to 4 store nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "VoiceRig.h"
#include "midi/MidiOut.h"
#include "midi/RecordingDevice.h"
#include "midi/Voices.h"

using namespace zondrel;
using Words = std::vector<std::uint32_t>;
using Chord = std::array<std::optional<int>, midi::kVoiceCount>;

namespace {

// The words of one keyboard chord change on nibble 1 with instrument 22 (program 21).
Words keyboardChange(const std::vector<int>& oldNotes, const std::vector<int>& newNotes,
                     bool restrike) {
  // For each old note a program change then a note-off; for each new note a note-off 0x81, a
  // program change and a note-on at velocity 99 (0x63); a restrike adds two program changes, a
  // note-on of the last note at velocity 1, another program change and a note-on at 99.
  Words w;
  for (int note : oldNotes) {
    w.push_back(0x000015C1);
    w.push_back(0x00010081u | (static_cast<std::uint32_t>(note) << 8));
  }
  for (int note : newNotes) {
    w.insert(w.end(),
             {0x00010181, 0x000015C1, 0x00630091u | (static_cast<std::uint32_t>(note) << 8)});
  }
  if (restrike) {
    // back() needs at least one new note; every restrike case passes one.
    const auto last = static_cast<std::uint32_t>(newNotes.back()) << 8;
    w.insert(w.end(), {0x000015C1, 0x000015C1, 0x00010091u | last, 0x000015C1, 0x00630091u | last});
  }
  return w;
}

}  // namespace

// Each case starts from the held notes given and compares the exact words sent.
TEST(Voices, SendsTheSameWordsAsTheHandlers) {
  struct Case {
    const char* what;
    std::array<int, 4> held;
    std::function<void(midi::Voices&)> act;
    Words words;
    std::array<int, 4> heldAfter;
  };
  const std::vector<Case> cases = {
      {"playnote on offset 0",
       {0, 0, 0, 0},
       [](midi::Voices& v) { v.playnote(0, 60, 22); },
       {0x00010181, 0x000015C1, 0x00633C91},
       {0, 0, 0, 0}},
      {"playnote on offset 3 with instrument 1",
       {0, 0, 0, 0},
       [](midi::Voices& v) { v.playnote(3, 64, 1); },
       {0x00010184, 0x000000C4, 0x00634094},
       {0, 0, 0, 0}},
      {"stopAll ends each voice on its channel, an unused voice with note 0",
       {60, 64, 67, 0},
       [](midi::Voices& v) { v.stopAll(); },
       {0x00013C82, 0x00014083, 0x00014384, 0x00010085},
       {60, 64, 67, 0}},
      {"a chord step: two voices struck, two released",
       {40, 41, 42, 43},
       [](midi::Voices& v) {
         // Striking voice 1 first ends its held note 40 (0x28) on nibble 2; releasing voices 3 and
         // 4 sends note-offs for 42 and 43 but leaves those notes held.
         v.strike(1, 60, 22);
         v.strike(2, 64, 22);
         v.release(3);
         v.release(4);
       },
       {0x00012882, 0x00010182, 0x000015C2, 0x00633C92, 0x00012983, 0x00010183, 0x000015C3,
        0x00634093, 0x00012A84, 0x00012B85},
       {60, 64, 42, 43}},
      {"keyboard: one key from silence, struck again",
       {0, 0, 0, 0},
       [](midi::Voices& v) {
         // Empty slots take no part; keyboard chords always go out on nibble 1.
         v.changeKeyboardChord({53, {}, {}, {}}, 22, true);
       },
       keyboardChange({0, 0, 0, 0}, {53}, true),
       {53, 0, 0, 0}},
      {"keyboard: release only",
       {53, 0, 0, 0},
       [](midi::Voices& v) { v.changeKeyboardChord({}, 22, true); },
       keyboardChange({53, 0, 0, 0}, {}, false),
       {53, 0, 0, 0}},
      {"keyboard: four keys without sound",
       {0, 0, 0, 0},
       [](midi::Voices& v) {
         v.changeKeyboardChord({50, 53, 58, 54}, 22, false);
       },
       keyboardChange({0, 0, 0, 0}, {50, 53, 58, 54}, false),
       {50, 53, 58, 54}},
      {"keyboard: a last note 0 is not struck again",
       {0, 0, 0, 0},
       [](midi::Voices& v) {
         // A slot holding 0 is still sent as a note, but since the last note is 0 no restrike
         // follows.
         v.changeKeyboardChord({53, 0, {}, {}}, 22, true);
       },
       keyboardChange({0, 0, 0, 0}, {53, 0}, false),
       {53, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    test::VoiceRig rig;
    // Voices are numbered 1 to 4 while the arrays are indexed from 0.
    for (int k = 1; k <= 4; ++k) rig.voices->setNote(k, c.held[static_cast<std::size_t>(k - 1)]);
    rig.device->clear();
    c.act(*rig.voices);
    EXPECT_EQ(rig.device->words(), c.words) << c.what;
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(rig.voices->note(k), c.heldAfter[static_cast<std::size_t>(k - 1)]) << c.what << k;
  }
}

TEST(Voices, InstrumentsOutsideTheRangeSendNoProgramAndVoicesOutsideHoldNothing) {
  test::VoiceRig rig;
  rig.device->clear();
  // Instruments 0 and 129 lie outside 1 to 128, so no program change is sent and each counts an
  // error.
  rig.voices->programChange(0, 0);
  rig.voices->programChange(0, 129);
  EXPECT_TRUE(rig.device->words().empty());
  EXPECT_EQ(rig.out->errorCount(), 2);

  // Voice numbers 5 and 0 are outside 1 to 4: nothing is stored and both read back as 0.
  rig.voices->setNote(5, 60);
  rig.voices->setNote(0, 60);
  EXPECT_EQ(rig.voices->note(5), 0);
  EXPECT_EQ(rig.voices->note(0), 0);
  EXPECT_FALSE(midi::isInstrument(0));
  EXPECT_TRUE(midi::isInstrument(128));
  EXPECT_FALSE(midi::isInstrument(129));
}
