/*
 * Round-trips Standard MIDI Files through writeSmf and readSmf and checks the reader's refusals. A
 * sample format 1 file with a tempo track and a note track is written and read back, must compare
 * equal, and the counts of its status bytes show running status at work. Hand-built byte sequences
 * each break one rule of the header, the track chunks, variable-length times or SMPTE division,
 * and must be refused with a problem text containing a given phrase. Further tests cover every
 * SMPTE rate, the last 32-bit tick, cancelling through Progress, copying and moving EventBytes,
 * and cut or randomly damaged files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "midi/Smf.h"

using namespace zondrel::midi;

namespace {

// The note track packs the edge cases into one file: note-ons sharing a status, a system exclusive
// event breaking running status, a 300-byte meta event, and a final delta of 0x0FFFFFF0 that needs
// four bytes as a variable-length number.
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
                  // longer than an event holds in itself
                  metaEvent(100, 0x01, std::vector<std::uint8_t>(300, 'x')),
                  channelEvent(100, 0x81, 65, 0),
                  // a time that needs all four bytes of a variable-length number
                  channelEvent(100 + 0x0FFFFFF0, 0xE1, 0x00, 0x40)};
  notes.endTick = 100 + 0x0FFFFFF0;
  smf.tracks = {tempo, notes};
  return smf;
}

// Narrows each int to a byte, so character literals and small numbers can share one list.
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
  // A 14-byte header with chunk length 6, format 1, one track and division 96; the cases patch
  // byte 9 (format), byte 11 (track count) and bytes 12 and 13 (division).
  const std::vector<std::uint8_t> head = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0, 96};
  // The stated track length is written big-endian in four bytes, independent of how many bytes
  // follow, so a case can make the length lie about the track.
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
  // With the top bit set the high byte is minus the frames per second: 0xDB gives 256 - 219 = 37,
  // 0x80 gives 128, and 0xE7 gives 25 with 0 ticks a frame.
  auto division = [&](int high, int low) {
    std::vector<std::uint8_t> b = head;
    b[12] = static_cast<std::uint8_t>(high);
    b[13] = static_cast<std::uint8_t>(low);
    return b;
  };
  // Seventeen times the longest delta a file can write: past the last tick 32 bits hold.
  std::vector<int> farEvents;
  // 0xFF 0xFF 0xFF 0x7F is the largest four-byte delta, 0x0FFFFFFF, followed by a program change;
  // 17 of them reach 4563402735, beyond 4294967295.
  for (int i = 0; i < 17; ++i) farEvents.insert(farEvents.end(), {0xFF, 0xFF, 0xFF, 0x7F, 0xC0, 1});
  std::vector<std::uint8_t> tooLate = head;
  tooLate.insert(tooLate.end(),
                 {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(farEvents.size())});
  for (int v : farEvents) tooLate.push_back(static_cast<std::uint8_t>(v));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  // The huge length is 0xFFFFFFF0 = 4294967280; the bad time sets the continuation bit on four
  // bytes so a fifth is needed; the bad meta claims 0x7F bytes with one left; the first event byte
  // 60 is below 0x80 with no earlier status to reuse.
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
      {"SMPTE at 37 frames", withTrack(division(0xDB, 40), {0, 0xFF, 0x2F, 0}, 4),
       "names 37 frames a second"},
      {"SMPTE at 128 frames", withTrack(division(0x80, 40), {0, 0xFF, 0x2F, 0}, 4),
       "names 128 frames a second"},
      {"SMPTE without ticks", withTrack(division(0xE7, 0), {0, 0xFF, 0x2F, 0}, 4),
       "0 ticks a frame"},
      {"time past 32 bits", tooLate, "past tick 4294967295"},
  };
  for (const Case& c : cases) {
    const SmfReadResult r = readSmf(c.bytes);
    EXPECT_FALSE(r.smf) << c.what;
    // Only a substring of the problem text is required.
    EXPECT_NE(r.problem.find(c.reason), std::string::npos) << c.what << ": " << r.problem;
  }
}

TEST(Smf, ReadsEverySmpteRateAndTimesUpToTheLastTick) {
  for (int fps : {24, 25, 29, 30}) {
    Smf smf = sampleFile();
    // The high byte is 256 - fps, the low byte 40 ticks a frame; 25 fps gives 0xE728.
    smf.division = static_cast<std::uint16_t>(((256 - fps) << 8) | 40);
    const SmfReadResult r = readSmf(writeSmf(smf));
    ASSERT_TRUE(r.smf) << fps << ": " << r.problem;
    EXPECT_EQ(framesPerSecond(r.smf->division), fps);
  }
  // Sixteen of the longest deltas and fifteen ticks more reach the last tick exactly.
  std::vector<std::uint8_t> last = {'M', 'T', 'h', 'd', 0,   0,   0,   6, 0, 0, 0,
                                    1,   0,   96,  'M', 'T', 'r', 'k', 0, 0, 0, 16 * 6 + 3};
  for (int i = 0; i < 16; ++i) last.insert(last.end(), {0xFF, 0xFF, 0xFF, 0x7F, 0xC0, 1});
  // 16 × 0x0FFFFFFF = 0xFFFFFFF0, and the one-byte delta 0x0F brings the last event to exactly
  // 0xFFFFFFFF.
  last.insert(last.end(), {0x0F, 0xC0, 2});
  const SmfReadResult r = readSmf(last);
  ASSERT_TRUE(r.smf) << r.problem;
  EXPECT_EQ(r.smf->tracks[0].events.back().tick, 0xFFFFFFFFu);
}

TEST(Smf, ACancelledReadStopsWithoutAFile) {
  Smf big = sampleFile();
  // 20000 more events make the read long enough to report progress along the way.
  for (std::uint32_t i = 0; i < 20000; ++i) big.tracks[0].events.push_back(tempoEvent(960, 500000));
  const std::vector<std::uint8_t> bytes = writeSmf(big);
  Progress watched;
  ASSERT_TRUE(readSmf(bytes, &watched).smf);
  EXPECT_GT(watched.permille(), 500);  // reported on the way
  Progress stopped;
  // Cancelled before the read starts, so the reader must notice it and return neither a file nor a
  // problem-free result.
  stopped.cancel();
  const SmfReadResult r = readSmf(bytes, &stopped);
  EXPECT_FALSE(r.smf);
  EXPECT_TRUE(r.cancelled);
}

TEST(Smf, EventBytesKeepShortAndLongContents) {
  EventBytes b;
  std::vector<std::uint8_t> expected;
  // Copies are compared at every size from 1 to 40 bytes, so both short and long contents are
  // copied.
  for (int i = 0; i < 40; ++i) {
    b.push_back(static_cast<std::uint8_t>(i));
    expected.push_back(static_cast<std::uint8_t>(i));
    const EventBytes copy = b;
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), expected.begin(), expected.end())) << i;
  }
  EventBytes moved = std::move(b);
  EXPECT_EQ(moved.size(), 40u);
  EXPECT_EQ(moved[39], 39);
  EventBytes shortOne{1, 2};
  // Assigning a short value over a long one, then moving the short one back, must keep the sizes
  // right both ways.
  moved = shortOne;
  EXPECT_EQ(moved, (EventBytes{1, 2}));
  shortOne = std::move(moved);
  EXPECT_EQ(shortOne.size(), 2u);
}

// Every cut and many damaged copies of a good file are read or refused, never read past their
// end (the sanitizer build reports any such read).
TEST(Smf, SurvivesCutAndDamagedFiles) {
  const std::vector<std::uint8_t> good = writeSmf(sampleFile());
  // Every prefix from no bytes up to one byte short of the whole file.
  for (std::size_t n = 0; n < good.size(); ++n) {
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
    const SmfReadResult r = readSmf(cut);
    EXPECT_TRUE(r.smf || !r.problem.empty()) << n;
  }
  // A fixed seed makes the damage the same on each run.
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint8_t> damaged = good;
    for (int k = 0; k < 3; ++k)
      damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
    const SmfReadResult r = readSmf(damaged);
    EXPECT_TRUE(r.smf || !r.problem.empty());
  }
}
