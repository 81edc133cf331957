#include <gtest/gtest.h>

#include "midi/Metronome.h"
#include "midi/MidiSystem.h"
#include "midi/RecordingDevice.h"
#include "midi/VoiceWords.h"

using namespace zondrel;

TEST(Metronome, ClicksOnThePercussionChannelWithAnAccentEveryNTicks) {
  auto device = std::make_unique<midi::RecordingDevice>();
  midi::RecordingDevice* recorder = device.get();
  midi::MidiSystem system(std::move(device));
  midi::MidiOut out(system);
  ASSERT_TRUE(out.Midi_Out_Open(midi::kMidiMapper));

  midi::Metronome m;
  m.accentEvery = 3;
  m.volume = 90;
  EXPECT_FALSE(m.tickClick(0)) << "off by default";
  m.on = true;
  std::vector<int> notes;
  recorder->clear();
  for (int tick = 0; tick < 7; ++tick) midi::Metronome::send(out, *m.tickClick(tick));
  std::vector<int> velocities;
  for (std::uint32_t w : recorder->words()) {
    const int channel = static_cast<int>(w & 0x0F);
    // No chord voice sounds on the click's channel.
    EXPECT_EQ(channel, midi::kPercussionChannel);
    if ((w & 0xF0) == 0x90) velocities.push_back(static_cast<int>((w >> 16) & 0x7F));
  }
  EXPECT_EQ(velocities, (std::vector<int>{90, 60, 60, 90, 60, 60, 90}));
  EXPECT_GT(midi::kPercussionChannel, midi::kChannelNibbleBase + midi::kVoiceCount);

  m.volume = 0;
  recorder->clear();
  midi::Metronome::send(out, m.clickAt(0));
  EXPECT_TRUE(recorder->words().empty()) << "a silent metronome sends nothing";

  midi::CountIn countIn;
  countIn.begin(4);
  std::vector<int> beats;
  while (countIn.counting()) beats.push_back(countIn.take());
  EXPECT_EQ(beats, (std::vector<int>{0, 1, 2, 3}));
}
