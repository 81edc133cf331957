/*
 * Starts the FluidSynth engine with empty options and checks the programs its channels start on:
 * every channel but 9 on bank 0 and program 21, program changes taking effect, and channel 9
 * staying on bank 128 after a change. Skips when no SoundFont loads.
 */
#include <gtest/gtest.h>

#include "midi/FluidSynthEngine.h"

namespace zondrel::midi {
namespace {

TEST(SoundFontPresets, MelodicChannelsStartOnTheAccordionTheDrumChannelKeepsToTheDrumBank) {
  FluidSynthEngine engine(FluidSynthOptions{"", "", false});
  if (!engine.soundFontLoaded()) GTEST_SKIP() << "no SoundFont installed";
  fluid_synth_t* synth = engine.synth();
  for (int channel = 0; channel < fluid_synth_count_midi_channels(synth); ++channel) {
    int font = 0;
    int bank = -1;
    int program = -1;
    ASSERT_EQ(fluid_synth_get_program(synth, channel, &font, &bank, &program), FLUID_OK);
    // Channel 9 is the drum channel; its bank is checked after the program change below.
    if (channel == 9) continue;
    EXPECT_EQ(bank, 0) << channel;
    EXPECT_EQ(program, 21) << channel;
  }
  ASSERT_EQ(fluid_synth_program_change(synth, 0, 0), FLUID_OK);
  int font = 0;
  int bank = -1;
  int program = -1;
  fluid_synth_get_program(synth, 0, &font, &bank, &program);
  EXPECT_EQ(program, 0);
  // The drum channel keeps choosing from the drum bank.
  ASSERT_EQ(fluid_synth_program_change(synth, 9, 0), FLUID_OK);
  fluid_synth_get_program(synth, 9, &font, &bank, &program);
  EXPECT_EQ(bank, 128);
}

}  // namespace
}  // namespace zondrel::midi
