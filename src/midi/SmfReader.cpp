/*
 * Parses the bytes of a Standard MIDI File into an Smf. A Cursor walks a byte span and answers
 * nullopt instead of reading past its end. readSmf checks the size and reads the header, then
 * takes chunks one by one and hands each MTrk chunk to readTrack. readTrack turns event times into
 * absolute ticks and passes each event to readChannelMessage or readSystemMessage. Each reader
 * returns an empty string on success or a reason, which readSmf prefixes with the track number. A
 * Progress, when given, is checked for cancellation between tracks and every 4096 events.
 */
#include <cstring>
#include <limits>

#include "midi/Smf.h"

namespace zondrel::midi {

namespace {

// Reads from a byte range and never past its end; the first failure is kept.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t left() const { return bytes_.size() - pos_; }
  bool atEnd() const { return pos_ >= bytes_.size(); }
  std::size_t position() const { return pos_; }

  std::optional<std::uint8_t> byte() {
    if (atEnd()) return std::nullopt;
    return bytes_[pos_++];
  }
  std::optional<std::uint8_t> peek() const {
    if (atEnd()) return std::nullopt;
    return bytes_[pos_];
  }
  std::optional<std::uint32_t> u32() {
    if (left() < 4) return std::nullopt;
    std::uint32_t v = 0;
    // Big-endian: the bytes 00 00 01 E0 give 480.
    for (int i = 0; i < 4; ++i) v = (v << 8) | bytes_[pos_++];
    return v;
  }
  std::optional<std::uint16_t> u16() {
    if (left() < 2) return std::nullopt;
    const auto v = static_cast<std::uint16_t>((bytes_[pos_] << 8) | bytes_[pos_ + 1]);
    pos_ += 2;
    return v;
  }
  // A variable-length quantity: at most four bytes.
  std::optional<std::uint32_t> varLen() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const auto b = byte();
      if (!b) return std::nullopt;
      // Seven bits per byte, the high bit meaning more follow: 81 00 gives 128, and FF FF FF 7F
      // gives 0x0FFFFFFF, the largest value; a fourth byte with its high bit set fails.
      v = (v << 7) | (*b & 0x7F);
      if (!(*b & 0x80)) return v;
    }
    return std::nullopt;
  }
  std::optional<std::span<const std::uint8_t>> take(std::size_t n) {
    if (left() < n) return std::nullopt;
    // The returned span points into the same bytes; nothing is copied.
    auto s = bytes_.subspan(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

bool isTag(std::span<const std::uint8_t> s, const char* tag) {
  return s.size() == 4 && std::memcmp(s.data(), tag, 4) == 0;
}

int dataBytesOf(std::uint8_t status) {
  const int kind = status & 0xF0;
  // Program change (0xC0) and channel pressure (0xD0) carry one data byte; every other channel
  // message carries two.
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

constexpr const char* kCancelled = "the reading was cancelled";

// Adds the event time at byte `at` to the tick.
std::string readEventTime(Cursor& c, const std::string& at, std::uint32_t& tick) {
  const auto delta = c.varLen();
  if (!delta) return "an event time at byte " + at + " is cut off or longer than four bytes";
  // Written as delta > max - tick so that the check itself cannot overflow.
  if (*delta > std::numeric_limits<std::uint32_t>::max() - tick) {
    return "the event time at byte " + at + " lies past tick " +
           std::to_string(std::numeric_limits<std::uint32_t>::max()) + ", the last a file can name";
  }
  tick += *delta;
  return {};
}

// A channel message whose first byte is read: its status, or its first data byte under the
// running status.
std::string readChannelMessage(Cursor& c, std::uint8_t first, const std::string& at,
                               std::uint8_t& running, SmfEvent& e) {
  int dataBytes = 0;
  // Running status: after 90 3C 64, the bytes 3E 64 are read as a second note-on with status 0x90,
  // 3E being its first data byte.
  if (first < 0x80) {
    if (running == 0) return "a data byte at byte " + at + " has no status before it";
    e.status = running;
    e.data.push_back(first);
    dataBytes = dataBytesOf(running) - 1;
  } else {
    running = first;
    e.status = first;
    dataBytes = dataBytesOf(first);
  }
  for (int i = 0; i < dataBytes; ++i) {
    const auto d = c.byte();
    // A status byte where a data byte should be means the message ended early.
    if (!d || *d >= 0x80) return "a channel message at byte " + at + " is cut off";
    e.data.push_back(*d);
  }
  return {};
}

// A meta event or a system exclusive message, its status read.
std::string readSystemMessage(Cursor& c, std::uint8_t status, const std::string& at, SmfEvent& e) {
  e.status = status;
  // Only meta events carry a type byte before the length; system exclusive goes straight to its
  // length.
  if (status == kMetaStatus) {
    const auto type = c.byte();
    if (!type) return "a meta event at byte " + at + " is cut off";
    e.metaType = *type;
  }
  const auto length = c.varLen();
  if (!length) return "an event length at byte " + at + " is cut off";
  const auto data = c.take(*length);
  if (!data) return "an event at byte " + at + " claims more bytes than the track holds";
  e.data = EventBytes(*data);
  return {};
}

// Reads the events of a track chunk that starts at byte offset of the file.
std::string readTrack(std::span<const std::uint8_t> chunk, std::size_t offset, std::size_t fileSize,
                      Progress* progress, SmfTrack& track) {
  Cursor c(chunk);
  std::uint32_t tick = 0;
  std::uint8_t running = 0;
  while (!c.atEnd()) {
    // True when 4095, 8191 and so on events are stored, so once every 4096 events; the position
    // reported counts from the start of the file.
    if (progress && track.events.size() % kProgressEvery == kProgressEvery - 1) {
      if (progress->cancelled()) return kCancelled;
      progress->report(offset + c.position(), fileSize);
    }
    // at counts from the start of this chunk, not of the file.
    const auto at = std::to_string(c.position());
    std::string problem = readEventTime(c, at, tick);
    if (!problem.empty()) return problem;
    const auto first = c.byte();
    if (!first) return "the track ends after an event time at byte " + at;
    SmfEvent e;
    e.tick = tick;
    if (*first < 0xF0) {
      problem = readChannelMessage(c, *first, at, running, e);
    } else if (*first == kMetaStatus || *first == 0xF0 || *first == 0xF7) {
      // Meta and system exclusive events end running status, so a data byte that follows one fails
      // as having no status.
      running = 0;
      problem = readSystemMessage(c, *first, at, e);
    } else {
      return "byte " + at + " holds a status that a file may not hold";
    }
    if (!problem.empty()) return problem;
    // The end-of-track event is not stored; its tick becomes endTick, and any bytes after it in
    // the chunk are ignored.
    if (e.isMeta() && e.metaType == kMetaEndOfTrack) {
      track.endTick = tick;
      return {};
    }
    track.events.push_back(std::move(e));
  }
  // A track without its end event is taken as it is: its events are all there.
  track.endTick = tick;
  return {};
}

// Reads the header chunk: the format, the number of tracks and the time division.
std::string readHeader(Cursor& c, Smf& smf, int& trackCount) {
  const auto tag = c.take(4);
  if (!tag || !isTag(*tag, "MThd")) return "it is not a MIDI file (it does not begin with MThd)";
  const auto headerLength = c.u32();
  // A length of at least 6 means the three u16 reads below cannot fail; header bytes past the
  // sixth are skipped along with the header.
  if (!headerLength || *headerLength < 6 || *headerLength > c.left())
    return "its header is cut off";
  auto header = Cursor(*c.take(*headerLength));
  smf.format = *header.u16();
  trackCount = *header.u16();
  smf.division = *header.u16();
  if (smf.format > 2)
    return "format " + std::to_string(smf.format) + " is no MIDI file format (0, 1 or 2)";
  if (smf.division == 0) return "its time division is 0";
  // With the top bit set the division is SMPTE time: 0xE728 has high byte 0xE7, read as -25, so 25
  // frames a second and 40 ticks a frame.
  if (smf.division & 0x8000) {
    const int fps = framesPerSecond(smf.division);
    if (fps != 24 && fps != 25 && fps != 29 && fps != 30) {
      return "its time division names " + std::to_string(fps) +
             " frames a second; SMPTE time has 24, 25, 29 or 30";
    }
    if ((smf.division & 0xFF) == 0) return "its time division names 0 ticks a frame";
  }
  if (trackCount == 0) return "it holds no track";
  return {};
}

}  // namespace

int framesPerSecond(std::uint16_t division) {
  // The high byte is read as a signed 8-bit number and negated: 0xE8 is -24 and gives 24.
  return -static_cast<std::int8_t>(division >> 8);
}

SmfReadResult readSmf(std::span<const std::uint8_t> bytes, Progress* progress) {
  SmfReadResult r;
  if (bytes.size() > kMaxSmfBytes) {
    r.problem = "the file is larger than " + std::to_string(kMaxSmfBytes / (1024 * 1024)) + " MB";
    return r;
  }
  Cursor c(bytes);
  Smf smf;
  int trackCount = 0;
  r.problem = readHeader(c, smf, trackCount);
  if (!r.problem.empty()) return r;
  while (static_cast<int>(smf.tracks.size()) < trackCount) {
    if (progress && progress->cancelled()) {
      r.cancelled = true;
      r.problem = kCancelled;
      return r;
    }
    const int n = static_cast<int>(smf.tracks.size()) + 1;
    const auto chunkTag = c.take(4);
    const auto length = c.u32();
    // Too few bytes remain for another chunk's tag and length, so the file holds fewer tracks than
    // its header names.
    if (!chunkTag || !length) {
      r.problem = "the header names " + std::to_string(trackCount) + " tracks, the file holds " +
                  std::to_string(n - 1);
      return r;
    }
    const auto chunk = c.take(*length);
    if (!chunk) {
      r.problem = "track " + std::to_string(n) + " claims " + std::to_string(*length) +
                  " bytes, only " + std::to_string(c.left()) + " follow";
      return r;
    }
    // A chunk of another type is skipped and not counted, so n still names the next MTrk chunk.
    if (!isTag(*chunkTag, "MTrk")) continue;
    SmfTrack track;
    // The start of the chunk's data in the file, so that progress is measured against the whole
    // file size.
    const std::size_t offset = c.position() - chunk->size();
    const std::string problem = readTrack(*chunk, offset, bytes.size(), progress, track);
    // Cancellation is recognised by its text and reported without a track prefix.
    if (problem == kCancelled) {
      r.cancelled = true;
      r.problem = problem;
      return r;
    }
    if (!problem.empty()) {
      r.problem = "track " + std::to_string(n) + ": " + problem;
      return r;
    }
    smf.tracks.push_back(std::move(track));
  }
  // done equals total, so the per mille reaches the end of the current stage.
  if (progress) progress->report(bytes.size(), bytes.size());
  r.smf = std::move(smf);
  return r;
}

}  // namespace zondrel::midi
