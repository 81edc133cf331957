/*
 * Serializes an Smf into Standard MIDI File bytes: a big-endian MThd header, then one MTrk chunk
 * per track. trackBytes turns each track's events into delta-timed bytes. It uses variable-length
 * quantities and running status, and writes its own end-of-track event. writeSmf builds each
 * track's bytes in full before writing them, because the chunk's 32-bit length comes before its
 * data. The three event builders fill SmfEvent the way trackBytes expects: metaType is 0 for
 * channel events, and data holds only the bytes after the status or meta type.
 */
#include "midi/Smf.h"

namespace zondrel::midi {

namespace {

// Writes the value big-endian, most significant byte first: 262 gives 00 00 01 06.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Writes a MIDI variable-length quantity: 7-bit groups, most significant first, with the high bit
// set on every group but the last. For 200, groups[0] is 0x48 and groups[1] is 0x01, so the output
// is 0x81 0x48. Zero gives the single byte 0x00. A 32-bit value needs at most five groups.
void putVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = static_cast<std::uint8_t>(v & 0x7F);
    v >>= 7;
  } while (v != 0);
  while (n > 1) out.push_back(static_cast<std::uint8_t>(groups[--n] | 0x80));
  out.push_back(groups[0]);
}

std::vector<std::uint8_t> trackBytes(const SmfTrack& track) {
  std::vector<std::uint8_t> out;
  std::uint32_t last = 0;
  std::uint8_t running = 0;
  for (const SmfEvent& e : track.events) {
    // Stored end-of-track events are dropped, because one is always appended at endTick after the
    // loop.
    if (e.isMeta() && e.metaType == kMetaEndOfTrack) continue;
    // A tick earlier than the previous event is clamped to it, so the unsigned delta never wraps.
    const std::uint32_t tick = e.tick < last ? last : e.tick;
    putVarLen(out, tick - last);
    last = tick;
    if (e.isChannel()) {
      // Running status: a channel status equal to the previous channel status is left out. Two
      // note-ons with the same status in a row write the second as delta plus data bytes only.
      if (e.status != running) out.push_back(e.status);
      running = e.status;
      out.insert(out.end(), e.data.begin(), e.data.end());
      continue;
    }
    // Meta and system exclusive events cancel running status for the reader as well.
    running = 0;
    out.push_back(e.status);
    if (e.isMeta()) out.push_back(e.metaType);
    // Meta and sysex events carry their data length as a variable-length quantity after the status
    // (and meta type).
    putVarLen(out, static_cast<std::uint32_t>(e.data.size()));
    out.insert(out.end(), e.data.begin(), e.data.end());
  }
  // An endTick at or before the last event gives a zero delta.
  putVarLen(out, track.endTick > last ? track.endTick - last : 0);
  out.insert(out.end(), {kMetaStatus, kMetaEndOfTrack, 0x00});
  return out;
}

}  // namespace

// data2 is optional for messages with one data byte, such as a program change.
SmfEvent channelEvent(std::uint32_t tick, std::uint8_t status, std::uint8_t data1,
                      std::optional<std::uint8_t> data2) {
  SmfEvent e{tick, status, 0, {data1}};
  if (data2) e.data.push_back(*data2);
  return e;
}

SmfEvent metaEvent(std::uint32_t tick, std::uint8_t type, std::vector<std::uint8_t> data) {
  return SmfEvent{tick, kMetaStatus, type, EventBytes(data)};
}

// Packs the tempo into three big-endian bytes and drops any higher bits: 500000 (0x07A120) gives
// 07 A1 20.
SmfEvent tempoEvent(std::uint32_t tick, std::uint32_t microsecondsPerQuarter) {
  return metaEvent(tick, kMetaTempo,
                   {static_cast<std::uint8_t>(microsecondsPerQuarter >> 16),
                    static_cast<std::uint8_t>(microsecondsPerQuarter >> 8),
                    static_cast<std::uint8_t>(microsecondsPerQuarter)});
}

std::vector<std::uint8_t> writeSmf(const Smf& smf) {
  std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
  out.push_back(0);
  out.push_back(static_cast<std::uint8_t>(smf.format));
  // The track count and the division are written as 16-bit big-endian values, only their low 16
  // bits.
  out.push_back(static_cast<std::uint8_t>(smf.tracks.size() >> 8));
  out.push_back(static_cast<std::uint8_t>(smf.tracks.size()));
  out.push_back(static_cast<std::uint8_t>(smf.division >> 8));
  out.push_back(static_cast<std::uint8_t>(smf.division));
  for (const SmfTrack& track : smf.tracks) {
    const std::vector<std::uint8_t> bytes = trackBytes(track);
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    put32(out, static_cast<std::uint32_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

}  // namespace zondrel::midi
