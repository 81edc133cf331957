#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "midi/DeviceFactory.h"
#include "midi/RecordingDevice.h"

namespace zondrel::midi {
namespace {

using Kind = RecordingDevice::Kind;

TEST(DeferredDevice, WhatComesBeforeStartReachesTheOutputInOrderThenPassesStraightThrough) {
  RecordingDevice* recording = nullptr;
  int builds = 0;
  DeferredDevice device([&] {
    ++builds;
    auto built = std::make_unique<RecordingDevice>();
    recording = built.get();
    OutputSelection selection;
    selection.device = std::move(built);
    selection.notices.emplace_back("built");
    return selection;
  });
  std::vector<std::string> problems;
  device.setProblemListener([&](const std::string& p) { problems.push_back(p); });

  EXPECT_EQ(device.open(), result::kNoError);
  EXPECT_EQ(device.send(0x00007FC1), result::kNoError);
  EXPECT_EQ(device.close(), result::kNoError);
  EXPECT_EQ(device.open(), result::kNoError);
  EXPECT_EQ(device.send(0x00633C91), result::kNoError);
  EXPECT_EQ(builds, 0);
  EXPECT_FALSE(device.started());

  const OutputSelection started = device.start();
  ASSERT_EQ(builds, 1);
  EXPECT_EQ(started.notices, std::vector<std::string>{"built"});
  ASSERT_NE(recording, nullptr);
  const std::vector<std::pair<Kind, std::uint32_t>> expected = {{Kind::Open, 0},
                                                                {Kind::Message, 0x00007FC1},
                                                                {Kind::Close, 0},
                                                                {Kind::Open, 0},
                                                                {Kind::Message, 0x00633C91}};
  ASSERT_EQ(recording->events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(recording->events[i].kind, expected[i].first) << i;
    EXPECT_EQ(recording->events[i].word, expected[i].second) << i;
  }

  recording->clear();
  recording->openResult = result::kAllocated;
  EXPECT_EQ(device.send(0x00003C81), result::kNoError);
  EXPECT_EQ(device.close(), result::kNoError);
  EXPECT_EQ(device.open(), result::kAllocated);
  EXPECT_EQ(recording->words(), std::vector<std::uint32_t>{0x00003C81});
  EXPECT_EQ(device.description(), "recording device");

  EXPECT_TRUE(device.start().notices.empty());
  EXPECT_EQ(builds, 1);
}

TEST(DeferredDevice, OnlyTheEmbeddedSynthesizerWaits) {
  struct Case {
    std::string midiOut;
    bool deferred;
  };
  const Case cases[] = {{"synth", true}, {"port:NoSuchPort", true}, {"none", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.midiOut);
    OutputOptions options{c.midiOut, "", ""};
    options.deferSynth = true;
    OutputSelection selection = createOutput(options);
    EXPECT_EQ(selection.deferred != nullptr, c.deferred);
    if (!selection.deferred) continue;
    EXPECT_EQ(selection.deferred, selection.device.get());
    EXPECT_EQ(selection.device->description(), "embedded synthesizer (starting)");
    const OutputSelection started = selection.deferred->start();
    EXPECT_TRUE(selection.deferred->started());
    // The same outcome as choosing the synthesizer at once.
    EXPECT_EQ(selection.device->description(),
              createOutput(OutputOptions{"synth", "", ""}).device->description());
  }
}

}  // namespace
}  // namespace zondrel::midi
