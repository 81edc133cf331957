#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "midi/Smf.h"

using namespace zondrel::midi;

namespace {

Smf sampleFile() {
  Smf smf;
  smf.format = 1;
  smf.division = 96;
  SmfTrack tempo;
  tempo.events = {tempoEvent(0, 600000), metaEvent(0, kMetaTrackName, {'t', 'u', 'n', 'e'})};
  tempo.endTick = 960;
  SmfTrack notes;
  notes.events = {channelEvent(0, 0xC1, 21), channelEvent(0, 0x91, 60, 99),
                  channelEvent(0, 0x91, 64, 99), channelEvent(96, 0x91, 60, 0),
                  channelEvent(96, 0x81, 64, 0), SmfEvent{100, 0xF0, 0, {0x7E, 0x7F, 0xF7}},
                  channelEvent(100, 0x81, 65, 0),
                  // a time that needs all four bytes of a variable-length number
                  channelEvent(100 + 0x0FFFFFF0, 0xE1, 0x00, 0x40)};
  notes.endTick = 100 + 0x0FFFFFF0;
  smf.tracks = {tempo, notes};
  return smf;
}

std::vector<std::uint8_t> bytesOf(std::initializer_list<int> values) {
  std::vector<std::uint8_t> b;
  for (int v : values) b.push_back(static_cast<std::uint8_t>(v));
  return b;
}

}  // namespace

TEST(Smf, WritesWhatItReadsBackWithRunningStatus) {
  const Smf smf = sampleFile();
  const std::vector<std::uint8_t> bytes = writeSmf(smf);
  const SmfReadResult back = readSmf(bytes);
  ASSERT_TRUE(back.smf) << back.problem;
  EXPECT_EQ(*back.smf, smf);
  // The three note-ons share one status byte; the note-off after them needs its own, and the
  // system exclusive event in between makes the last note-off state its status again.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0x91), 1);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0x81), 2);
}

TEST(Smf, RefusesBrokenFilesWithAReason) {
  const std::vector<std::uint8_t> head = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0, 96};
  auto withTrack = [&](std::vector<std::uint8_t> header, std::initializer_list<int> track,
                       std::uint32_t length) {
    std::vector<std::uint8_t> b = std::move(header);
    b.insert(b.end(), {'M', 'T', 'r', 'k'});
    for (int shift = 24; shift >= 0; shift -= 8)
      b.push_back(static_cast<std::uint8_t>(length >> shift));
    for (int v : track) b.push_back(static_cast<std::uint8_t>(v));
    return b;
  };
  std::vector<std::uint8_t> twoTracks = head;
  twoTracks[11] = 2;
  std::vector<std::uint8_t> format3 = head;
  format3[9] = 3;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", {}, "not a MIDI file"},
      {"other format", bytesOf({'R', 'I', 'F', 'F', 0, 0, 0, 4, 'W', 'A', 'V', 'E'}),
       "not a MIDI file"},
      {"header cut", bytesOf({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1}), "header is cut off"},
      {"no track at all", head, "file holds 0"},
      {"missing track", withTrack(twoTracks, {0, 0xFF, 0x2F, 0}, 4),
       "names 2 tracks, the file holds 1"},
      {"huge track length", withTrack(head, {0, 0x90, 60, 99}, 0xFFFFFFF0u),
       "claims 4294967280 bytes"},
      {"event cut off", withTrack(head, {0, 0x90, 60}, 3), "cut off"},
      {"data without status", withTrack(head, {0, 60, 99}, 3), "no status"},
      {"time longer than four bytes", withTrack(head, {0x81, 0x81, 0x81, 0x81, 0x01, 0xC0, 1}, 7),
       "longer than four bytes"},
      {"meta longer than its track", withTrack(head, {0, 0xFF, 0x03, 0x7F, 'a'}, 5), "more bytes"},
      {"format 3", withTrack(format3, {0, 0xFF, 0x2F, 0}, 4), "format 3"},
  };
  for (const Case& c : cases) {
    const SmfReadResult r = readSmf(c.bytes);
    EXPECT_FALSE(r.smf) << c.what;
    EXPECT_NE(r.problem.find(c.reason), std::string::npos) << c.what << ": " << r.problem;
  }
}

// Every cut and many damaged copies of a good file are read or refused, never read past their
// end (the sanitizer build reports any such read).
TEST(Smf, SurvivesCutAndDamagedFiles) {
  const std::vector<std::uint8_t> good = writeSmf(sampleFile());
  for (std::size_t n = 0; n < good.size(); ++n) {
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
    const SmfReadResult r = readSmf(cut);
    EXPECT_TRUE(r.smf || !r.problem.empty()) << n;
  }
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint8_t> damaged = good;
    for (int k = 0; k < 3; ++k)
      damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
    const SmfReadResult r = readSmf(damaged);
    EXPECT_TRUE(r.smf || !r.problem.empty());
  }
}
