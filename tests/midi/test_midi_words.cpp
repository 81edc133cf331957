/*
 * Checks the MIDI output layer against a recording device: how a status and two data bytes pack
 * into one word, the words a voice strike or stop sends, how opening, closing and resetting the
 * output show up as device events, which sends are refused and counted as errors, and the message
 * lengths and silencing list of ChannelMessage. Each test builds a fresh MidiRig, opens the output
 * when it needs one, and compares recorded words or event kinds.
 */
#include <gtest/gtest.h>

#include "midi/ChannelMessage.h"
#include "midi/MidiOut.h"
#include "midi/RecordingDevice.h"
#include "midi/Voices.h"

using namespace zondrel;
using midi::RecordingDevice;
using Kind = RecordingDevice::Kind;

namespace {

// Keeps a raw pointer to the recording device, taken before the unique_ptr is moved into the
// system, so tests can still read what was sent; out is built last because it takes the system by
// reference.
struct MidiRig {
  MidiRig() {
    auto d = std::make_unique<RecordingDevice>();
    device = d.get();
    system = std::make_unique<midi::MidiSystem>(std::move(d));
    out = std::make_unique<midi::MidiOut>(*system);
  }
  RecordingDevice* device;
  std::unique_ptr<midi::MidiSystem> system;
  std::unique_ptr<midi::MidiOut> out;
};

}  // namespace

TEST(Packdword, PacksStatusAndDataLowByteFirst) {
  // The status lands in the low byte, data1 above it and data2 above that: 0x91, 60 (0x3C), 99
  // (0x63) gives 0x00633C91, with the top byte left zero.
  EXPECT_EQ(midi::packdword(0x91, 60, 99), 0x00633C91u);
  EXPECT_EQ(midi::packdword(0xC1, 21, 0), 0x000015C1u);
  EXPECT_EQ(midi::packdword(0xFF, 127, 127), 0x007F7FFFu);
}

TEST(Playnote, SendsNoteOffProgramChangeAndNoteOnOnTheChannel) {
  MidiRig rig;
  rig.out->Midi_Out_Open(midi::kMidiMapper);
  midi::Voices voices(*rig.out);
  voices.playnote(0, 60, 22);
  // Offset 0 puts every word on channel nibble 1: a note-off 0x81, a program change 0xC1 with
  // program 21 (0x15) for instrument 22, then a note-on 0x91 for note 60 at velocity 99.
  EXPECT_EQ(rig.device->words(), (std::vector<std::uint32_t>{0x00010181, 0x000015C1, 0x00633C91}));

  // A second note on another voice channel: nothing sounding is stopped.
  rig.device->clear();
  voices.playnote(3, 64, 1);
  // Offset 3 moves every status to nibble 4, and instrument 1 sends program 0.
  EXPECT_EQ(rig.device->words(), (std::vector<std::uint32_t>{0x00010184, 0x000000C4, 0x00634094}));
}

TEST(StopChannelNotes, EndsEachVoiceOnItsOwnChannel) {
  MidiRig rig;
  rig.out->Midi_Out_Open(midi::kMidiMapper);
  midi::Voices voices(*rig.out);
  voices.setNote(1, 60);
  voices.setNote(2, 64);
  voices.setNote(3, 67);  // voice 4 never written: note 0
  voices.stopAll();
  EXPECT_EQ(rig.device->words(),
            (std::vector<std::uint32_t>{0x00013C82, 0x00014083, 0x00014384, 0x00010085}));
  EXPECT_EQ(voices.note(3), 67) << "stopping forgets nothing the next strike needs";
}

TEST(MidiOut, OpenCloseAndSendFollowTheHandle) {
  MidiRig rig;
  // Sending while nothing is open reaches no device and shows nothing.
  rig.out->SendShortMessage(0x91, 60, 99);
  EXPECT_TRUE(rig.device->events.empty());
  // The dropped send still counts as one error.
  EXPECT_EQ(rig.out->errorCount(), 1);

  EXPECT_TRUE(rig.out->Midi_Out_Open(midi::kMidiMapper));
  EXPECT_TRUE(rig.out->Midi_Out_Open(midi::kMidiMapper));  // closes first: one device open
  EXPECT_TRUE(rig.system->isOpen());
  rig.out->Midi_Out_close();
  rig.out->Midi_Out_close();  // does nothing
  EXPECT_FALSE(rig.system->isOpen());
  std::vector<Kind> kinds;
  for (const auto& e : rig.device->events) kinds.push_back(e.kind);
  // Four events: the second open first closed the device the first one opened, and the second
  // close of a closed output recorded nothing.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Open, Kind::Close, Kind::Open, Kind::Close}));
}

TEST(MidiOut, ResetClosesThenReopens) {
  MidiRig rig;
  rig.out->Midi_Out_Open(midi::kMidiMapper);
  rig.device->clear();
  rig.out->ResetMidi();
  // A reset is exactly one close followed by one open, and leaves the output open.
  ASSERT_EQ(rig.device->events.size(), 2u);
  EXPECT_EQ(rig.device->events[0].kind, Kind::Close);
  EXPECT_EQ(rig.device->events[1].kind, Kind::Open);
  EXPECT_TRUE(rig.out->isOpen());
}

TEST(MidiOut, FailedOpenLeavesNoHandleAndLaterSendsAreDropped) {
  MidiRig rig;
  // Makes the device refuse the open with kNoDriver.
  rig.device->openResult = midi::result::kNoDriver;
  EXPECT_FALSE(rig.out->Midi_Out_Open(midi::kMidiMapper));
  EXPECT_FALSE(rig.out->isOpen());
  rig.out->SendShortMessage(0x91, 60, 99);
  EXPECT_TRUE(rig.device->words().empty());
  // The count covers at least the failed open and the dropped send.
  EXPECT_GE(rig.out->errorCount(), 2);
}

TEST(MidiOut, OutOfRangeValuesNeverReachTheDevice) {
  MidiRig rig;
  rig.out->Midi_Out_Open(midi::kMidiMapper);
  struct Case {
    std::int16_t status, data1, data2;
  };
  // Each case has exactly one value out of range: a data byte of 128, -1, 200 or -5, or a status
  // of 0x7F or 0x100.
  for (const Case c : {Case{0x91, 128, 99}, Case{0x91, -1, 99}, Case{0x91, 60, 200},
                       Case{0x91, 60, -5}, Case{0x7F, 60, 99}, Case{0x100, 0, 0}}) {
    rig.out->SendShortMessage(c.status, c.data1, c.data2);
  }
  EXPECT_TRUE(rig.device->words().empty());
  // One error per refused case.
  EXPECT_EQ(rig.out->errorCount(), 6);
  EXPECT_NE(rig.out->lastErrorText().find("invalid parameter"), std::string::npos);
}

TEST(ChannelMessage, LengthByStatusAndTheSilencingOrder) {
  // Note-off, note-on, aftertouch, controller and pitch-bend statuses take three bytes, program
  // change and channel pressure two; the system statuses 0xF0 and 0xFF and the data value 0x7F
  // give 0.
  const std::pair<std::uint8_t, std::size_t> lengths[] = {
      {0x80, 3}, {0x9F, 3}, {0xA0, 3}, {0xB5, 3}, {0xC0, 2},
      {0xDF, 2}, {0xE0, 3}, {0xF0, 0}, {0xFF, 0}, {0x7F, 0}};
  for (const auto& [status, length] : lengths) {
    EXPECT_EQ(midi::channelMessageLength(status), length) << int{status};
  }
  // unpackMessage reverses packdword, and a data byte of 0xFF comes back as 0x7F.
  EXPECT_EQ(midi::unpackMessage(0x00FF3C90u), (midi::MessageBytes{0x90, 0x3C, 0x7F}));

  // The list opens on channel 0 with controller 120 (all sound off) then 123 (all notes off), and
  // ends with controller 123 on channel 15 (0xBF).
  const auto silencing = midi::silencingMessages();
  EXPECT_EQ(silencing.front(), (midi::MessageBytes{0xB0, 120, 0}));
  EXPECT_EQ(silencing[1], (midi::MessageBytes{0xB0, 123, 0}));
  EXPECT_EQ(silencing.back(), (midi::MessageBytes{0xBF, 123, 0}));
}
