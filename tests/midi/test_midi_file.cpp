#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "midi/MidiConstants.h"
#include "midi/MidiFileDevice.h"

namespace zondrel::midi {
namespace {

struct Event {
  std::int64_t tick;
  std::vector<std::uint8_t> bytes;  // status and data; meta events as FF, type, data
  bool operator==(const Event&) const = default;
};

struct Smf {
  int format = -1;
  int tracks = -1;
  int division = -1;
  std::vector<Event> events;
};

// A strict reader for what the device writes: one track, no running status.
class SmfReader {
 public:
  explicit SmfReader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), {});
  }

  Smf read() {
    Smf smf;
    EXPECT_EQ(tag(), "MThd");
    EXPECT_EQ(u32(), 6u);
    smf.format = u16();
    smf.tracks = u16();
    smf.division = u16();
    EXPECT_EQ(tag(), "MTrk");
    const std::uint32_t length = u32();
    EXPECT_EQ(length, data_.size() - pos_) << "track length does not match the file";
    std::int64_t tick = 0;
    while (pos_ < data_.size() && !::testing::Test::HasFailure()) {
      tick += vlq();
      Event event{tick, {byte()}};
      const std::uint8_t status = event.bytes[0];
      std::size_t count = 0;
      if (status == 0xFF) {
        event.bytes.push_back(byte());
        count = vlq();
      } else if (status >= 0x80 && status < 0xF0) {
        const std::uint8_t kind = status & 0xF0;
        count = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
      } else {
        ADD_FAILURE() << "unexpected status byte " << int(status) << " at " << pos_ - 1;
      }
      for (std::size_t i = 0; i < count; ++i) event.bytes.push_back(byte());
      smf.events.push_back(event);
    }
    return smf;
  }

 private:
  std::uint8_t byte() {
    if (pos_ >= data_.size()) {
      ADD_FAILURE() << "file ends inside an event";
      return 0;
    }
    return static_cast<std::uint8_t>(data_[pos_++]);
  }
  std::string tag() {
    std::string text;
    for (int i = 0; i < 4; ++i) text += static_cast<char>(byte());
    return text;
  }
  std::uint32_t u16() { return (std::uint32_t(byte()) << 8) | byte(); }
  std::uint32_t u32() { return (u16() << 16) | u16(); }
  std::uint32_t vlq() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t b = byte();
      value = (value << 7) | (b & 0x7F);
      if ((b & 0x80) == 0) return value;
    }
    ADD_FAILURE() << "variable-length quantity longer than four bytes";
    return value;
  }

  std::vector<char> data_;
  std::size_t pos_ = 0;
};

Event channelEvent(std::int64_t tick, std::uint32_t word) {
  const std::uint8_t status = word & 0xFF;
  const std::uint8_t kind = status & 0xF0;
  Event event{tick, {status, std::uint8_t((word >> 8) & 0x7F)}};
  if (kind != 0xC0 && kind != 0xD0) event.bytes.push_back((word >> 16) & 0x7F);
  return event;
}

std::vector<Event> silencing(std::int64_t tick) {
  std::vector<Event> events;
  for (int channel = 0; channel < kChannelCount; ++channel) {
    const auto status = static_cast<std::uint8_t>(kControlChange | channel);
    events.push_back({tick, {status, kAllSoundOff, 0}});
    events.push_back({tick, {status, kAllNotesOff, 0}});
  }
  return events;
}

const Event kTempo{0, {0xFF, 0x51, 0x0F, 0x42, 0x40}};  // 1,000,000 µs per quarter note
const Event kEndOfTrackMarker{0, {0xFF, 0x2F}};

class MidiFileDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath("take.mid").toStdString();
  }

  // Sends each word at its clock time (milliseconds after the device was made at 5000).
  void play(MidiFileDevice& device, const std::vector<std::pair<std::int64_t, std::uint32_t>>& at,
            std::vector<Event>& expected) {
    for (const auto& [ms, word] : at) {
      now_ = kStart + ms;
      ASSERT_EQ(device.send(word), result::kNoError);
      expected.push_back(channelEvent(ms, word));
    }
  }

  // Checks the file holds exactly the expected events, then one end of track at `end`.
  void expectFile(std::vector<Event> expected, std::int64_t end) {
    const Smf smf = SmfReader(path_).read();
    EXPECT_EQ(smf.format, 0);
    EXPECT_EQ(smf.tracks, 1);
    EXPECT_EQ(smf.division, 1000);
    expected.insert(expected.begin(), kTempo);
    Event endOfTrack = kEndOfTrackMarker;
    endOfTrack.tick = end;
    expected.push_back(endOfTrack);
    EXPECT_EQ(smf.events, expected);
  }

  static constexpr std::int64_t kStart = 5000;
  QTemporaryDir dir_;
  std::string path_;
  std::int64_t now_ = kStart;
};

TEST_F(MidiFileDeviceTest, RecordsTimesAndResetsAcrossReopen) {
  MidiFileDevice device(path_, [this] { return now_; });
  std::vector<Event> expected;

  ASSERT_EQ(device.open(), result::kNoError);
  // Gaps of 0, 10, 190 and 69,800 ms need one, one, two and three bytes of delta time.
  play(device, {{0, 0x000015C1}, {10, 0x00633C91}, {200, 0x00003C81}, {70000, 0x00403DE1}},
       expected);
  now_ = kStart + 70005;
  ASSERT_EQ(device.close(), result::kNoError);
  for (const Event& e : silencing(70005)) expected.push_back(e);
  expectFile(expected, 70005);

  now_ = kStart + 80000;
  ASSERT_EQ(device.open(), result::kNoError);
  play(device, {{80001, 0x00502A93}, {80002, 0x000000D3}}, expected);
  now_ = kStart + 81000;
  ASSERT_EQ(device.close(), result::kNoError);
  for (const Event& e : silencing(81000)) expected.push_back(e);
  expectFile(expected, 81000);
}

TEST_F(MidiFileDeviceTest, DestructionLeavesACompleteFile) {
  std::vector<Event> expected;
  {
    MidiFileDevice device(path_, [this] { return now_; });
    ASSERT_EQ(device.open(), result::kNoError);
    play(device, {{3, 0x00633C91}}, expected);
    now_ = kStart + 7;
  }
  for (const Event& e : silencing(7)) expected.push_back(e);
  expectFile(expected, 7);
}

TEST_F(MidiFileDeviceTest, RefusesUnwritablePathsAndClosedSends) {
  MidiFileDevice unwritable(dir_.filePath("missing-dir/take.mid").toStdString());
  EXPECT_NE(unwritable.open(), result::kNoError);
  EXPECT_NE(unwritable.description().find("No such file or directory"), std::string::npos)
      << unwritable.description();

  MidiFileDevice device(path_, [this] { return now_; });
  EXPECT_NE(device.send(0x00633C91), result::kNoError) << "accepted before open";
  ASSERT_EQ(device.open(), result::kNoError);
  EXPECT_EQ(device.send(0x000000F8), result::kNotSupported);
  ASSERT_EQ(device.close(), result::kNoError);
  EXPECT_NE(device.send(0x00633C91), result::kNoError) << "accepted after close";
  expectFile(silencing(0), 0);
}

TEST_F(MidiFileDeviceTest, TheFileOnDiskIsCompleteAfterEveryMessage) {
  // Read while the device is still open, as after a crash: nothing has closed the track.
  MidiFileDevice device(path_, [this] { return now_; });
  ASSERT_EQ(device.open(), result::kNoError);
  expectFile({}, 0);
  std::vector<Event> expected;
  play(device, {{10, 0x00633C91}}, expected);
  expectFile(expected, 10);
  play(device, {{1500, 0x00003C81}, {1501, 0x00403DE1}}, expected);
  expectFile(expected, 1501);
}

TEST_F(MidiFileDeviceTest, AFileThatCannotBeWrittenIsReportedOnce) {
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {dir_.filePath("missing-dir/take.mid").toStdString(), "No such file or directory"},
      {dir_.path().toStdString(), "Is a directory"},
      {"/dev/full", "No space left on device"},
      {"/proc/version", ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> problems;
    {
      MidiFileDevice device(c.path, [this] { return now_; });
      device.setProblemListener([&](const std::string& p) { problems.push_back(p); });
      for (int attempt = 0; attempt < 2; ++attempt) {
        if (device.open() != result::kNoError) continue;
        for (int i = 0; i < 3; ++i) device.send(0x00633C91);
        device.close();
      }
    }
    ASSERT_EQ(problems.size(), 1u) << c.path;
    EXPECT_NE(problems[0].find(c.path), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.reason), std::string::npos) << problems[0];
  }
}

}  // namespace
}  // namespace zondrel::midi
