#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "midi/EventBytes.h"
#include "midi/Progress.h"

namespace zondrel::midi {

inline constexpr std::uint8_t kMetaStatus = 0xFF;
inline constexpr std::uint8_t kMetaTempo = 0x51;
inline constexpr std::uint8_t kMetaTrackName = 0x03;
inline constexpr std::uint8_t kMetaEndOfTrack = 0x2F;

// One event of a track at its absolute time in file ticks. Channel messages keep their status
// byte and one or two data bytes; meta events have status 0xFF and their type; system exclusive
// events have status 0xF0 or 0xF7 and their bytes after the length.
struct SmfEvent {
  std::uint32_t tick = 0;
  std::uint8_t status = 0;
  std::uint8_t metaType = 0;
  EventBytes data;

  bool isMeta() const { return status == kMetaStatus; }
  bool isChannel() const { return status >= 0x80 && status < 0xF0; }
  int channel() const { return status & 0x0F; }
  int kind() const { return status & 0xF0; }
  bool operator==(const SmfEvent&) const = default;
};

// A track's events in time order. The end-of-track event is not among them: the writer adds it
// at endTick or after the last event, whichever is later; the reader takes it away and keeps its
// time in endTick.
struct SmfTrack {
  std::vector<SmfEvent> events;
  std::uint32_t endTick = 0;
  bool operator==(const SmfTrack&) const = default;
};

// A Standard MIDI File. division is the header's word: ticks per quarter note, or with the top
// bit set a SMPTE rate (frames per second in the high byte as a negative number, ticks per frame
// in the low byte).
struct Smf {
  int format = 1;
  std::uint16_t division = 480;
  std::vector<SmfTrack> tracks;
  bool operator==(const Smf&) const = default;
};

SmfEvent channelEvent(std::uint32_t tick, std::uint8_t status, std::uint8_t data1,
                      std::optional<std::uint8_t> data2 = std::nullopt);
SmfEvent metaEvent(std::uint32_t tick, std::uint8_t type, std::vector<std::uint8_t> data);
SmfEvent tempoEvent(std::uint32_t tick, std::uint32_t microsecondsPerQuarter);

// The bytes of the file. Channel messages use running status.
std::vector<std::uint8_t> writeSmf(const Smf& smf);

// Files larger than this are refused before they are read.
inline constexpr std::size_t kMaxSmfBytes = 16 * 1024 * 1024;

struct SmfReadResult {
  std::optional<Smf> smf;
  std::string problem;     // why the bytes are no usable MIDI file
  bool cancelled = false;  // the Progress asked to stop; there is no smf
};

// Reads the bytes of a file. Refused, with the reason: no "MThd" header, a header or track
// chunk that claims more bytes than follow, fewer track chunks than the header names, a format
// other than 0, 1 or 2, a time division of 0 or a SMPTE rate other than 24, 25, 29 or 30 frames
// a second, a track event cut off, a data byte with no status before it, or an event time past
// the last tick 32 bits hold. Chunks of other types are skipped. With a progress, the reading
// reports how far it has come and stops when asked.
SmfReadResult readSmf(std::span<const std::uint8_t> bytes, Progress* progress = nullptr);

// The frames a second of a SMPTE time division (29 stands for 29.97 drop-frame time).
int framesPerSecond(std::uint16_t division);

}  // namespace zondrel::midi
