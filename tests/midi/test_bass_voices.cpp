#include <gtest/gtest.h>

#include "VoiceRig.h"
#include "midi/BassVoices.h"

using namespace zondrel;
using midi::BassVoice;
using Words = std::vector<std::uint32_t>;

// The bass on channel 7 and the chords on channel 8, with the treble's instrument; sounding
// again first ends what the voice held, and a release ends exactly what it held.
TEST(BassVoices, EachVoiceSoundsOnItsOwnChannelAndEndsWhatItHeld) {
  test::VoiceRig rig;
  midi::BassVoices bass(*rig.out);
  bass.sound(BassVoice::Bass, {43, 55}, 22);
  bass.sound(BassVoice::Chord, {55, 59, 62}, 22);
  bass.sound(BassVoice::Bass, {38, 50}, 22);
  bass.releaseAll();
  bass.releaseAll();
  EXPECT_EQ(rig.device->words(), (Words{0x000015C6, 0x00632B96, 0x00633796,  // program 21, G2 G3
                                        0x000015C7, 0x00633797, 0x00633B97, 0x00633E97,  // G B D
                                        0x00012B86, 0x00013786,              // the old bass ends
                                        0x000015C6, 0x00632696, 0x00633296,  // D2 D3
                                        0x00012686, 0x00013286,              // released
                                        0x00013787, 0x00013B87, 0x00013E87}));
  EXPECT_TRUE(bass.held(BassVoice::Bass).empty());
  EXPECT_TRUE(bass.held(BassVoice::Chord).empty());
}

// A reset silences the output: the voices hold nothing after it, and send no note-off for it.
TEST(BassVoices, AResetLeavesNothingHeld) {
  test::VoiceRig rig;
  midi::BassVoices bass(*rig.out);
  bass.sound(BassVoice::Bass, {43, 55}, 22);
  rig.out->ResetMidi();
  EXPECT_TRUE(bass.held(BassVoice::Bass).empty());
  const std::size_t before = rig.device->words().size();
  bass.release(BassVoice::Bass);
  EXPECT_EQ(rig.device->words().size(), before);
  bass.sound(BassVoice::Bass, {43, 55}, 22);
  EXPECT_EQ(bass.held(BassVoice::Bass), (std::vector<int>{43, 55}));
}
