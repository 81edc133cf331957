#include "midi/MidiFileDevice.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "midi/ChannelMessage.h"

namespace zondrel::midi {

namespace {

// With 1000 ticks per quarter note and a quarter note lasting 1,000,000 µs, a tick is 1 ms.
constexpr std::uint16_t kTicksPerQuarter = 1000;
constexpr std::uint32_t kMicrosecondsPerQuarter = 1'000'000;

// "MThd", six bytes follow: format 0, one track, ticks per quarter note.
constexpr std::array<std::uint8_t, 14> kHeaderChunk = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, kTicksPerQuarter >> 8, kTicksPerQuarter & 0xFF};
// The length is patched on every close.
constexpr std::array<std::uint8_t, 8> kTrackChunkStart = {'M', 'T', 'r', 'k', 0, 0, 0, 0};
// Set-tempo meta event at delta 0; its three data bytes are 1,000,000 in big-endian order.
constexpr std::array<std::uint8_t, 7> kTempoEvent = {0, 0xFF, 0x51, 3, 0x0F, 0x42, 0x40};
static_assert(0x0F4240 == kMicrosecondsPerQuarter);

constexpr long kTrackLengthOffset = 18;  // after "MThd", its 6 data bytes and "MTrk"
constexpr long kTrackDataOffset = 22;
// A variable-length quantity holds at most four 7-bit groups (about 74 hours of ticks).
constexpr std::int64_t kMaxDelta = 0x0FFFFFFF;

constexpr std::array<std::uint8_t, 4> kEndOfTrack = {0x00, 0xFF, 0x2F, 0x00};
constexpr std::int64_t kSyncIntervalMs = 1000;

std::array<std::uint8_t, 4> bigEndian32(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
          static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

MidiFileDevice::Clock steadyClock() {
  return [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
}

}  // namespace

MidiFileDevice::MidiFileDevice(std::filesystem::path path, Clock nowMs)
    : path_(std::move(path)), nowMs_(nowMs ? std::move(nowMs) : steadyClock()) {
  startMs_ = nowMs_();
}

MidiFileDevice::~MidiFileDevice() {
  if (open_) close();
}

MidiResult MidiFileDevice::open() {
  if (open_) return result::kNoError;
  if (failed_) return result::kError;
  if (!file_) {
    if (!createFile()) return fail("cannot be created");
  } else if (std::fseek(file_.get(), kTrackDataOffset + trackBytes_, SEEK_SET) != 0) {
    return fail("cannot seek");
  }
  open_ = true;
  return result::kNoError;
}

MidiResult MidiFileDevice::send(std::uint32_t word) {
  if (!open_) return result::kInvalidHandle;
  const MessageBytes bytes = unpackMessage(word);
  if (bytes[0] < 0x80) return result::kInvalidParameter;
  const std::size_t length = channelMessageLength(bytes[0]);
  if (length == 0) return result::kNotSupported;
  if (failed_) return result::kError;
  if (!writeEvent(bytes.data(), length) || !checkpoint(false)) return fail("could not be written");
  return result::kNoError;
}

MidiResult MidiFileDevice::close() {
  if (!open_) return result::kNoError;
  open_ = false;
  if (failed_) return result::kError;
  // Whoever plays the file back hears the same silencing the user heard.
  for (const MessageBytes& message : silencingMessages()) {
    if (!writeEvent(message.data(), message.size())) return fail("could not be written");
  }
  if (!checkpoint(true)) return fail("could not be written");
  return result::kNoError;
}

std::string MidiFileDevice::description() const {
  const std::string base = "MIDI file " + path_.string();
  return problem_.empty() ? base : base + " (" + problem_ + ")";
}

bool MidiFileDevice::createFile() {
  file_.reset(std::fopen(path_.c_str(), "wb"));
  if (!file_) return false;
  trackBytes_ = 0;
  if (!write(kHeaderChunk.data(), kHeaderChunk.size()) ||
      !write(kTrackChunkStart.data(), kTrackChunkStart.size()) ||
      !write(kTempoEvent.data(), kTempoEvent.size())) {
    const int error = errno;
    file_.reset();
    errno = error;
    return false;
  }
  trackBytes_ = kTempoEvent.size();
  lastTick_ = 0;
  if (!checkpoint(true)) {
    const int error = errno;
    file_.reset();
    errno = error;
    return false;
  }
  return true;
}

bool MidiFileDevice::writeEvent(const std::uint8_t* bytes, std::size_t length) {
  const std::int64_t tick = nowMs_() - startMs_;
  const std::int64_t delta = std::clamp<std::int64_t>(tick - lastTick_, 0, kMaxDelta);
  lastTick_ += delta;

  // Variable-length quantity: 7 bits a byte, most significant first, high bit on all but last.
  std::array<std::uint8_t, 4> quantity{};
  std::size_t used = 0;
  for (int shift = 21; shift > 0; shift -= 7) {
    if ((delta >> shift) != 0 || used > 0) quantity[used++] = 0x80 | ((delta >> shift) & 0x7F);
  }
  quantity[used++] = delta & 0x7F;
  if (!write(quantity.data(), used) || !write(bytes, length)) return false;
  trackBytes_ += static_cast<std::uint32_t>(used + length);
  return true;
}

bool MidiFileDevice::write(const std::uint8_t* bytes, std::size_t length) {
  return std::fwrite(bytes, 1, length, file_.get()) == length;
}

bool MidiFileDevice::checkpoint(bool sync) {
  const auto length = bigEndian32(trackBytes_ + kEndOfTrack.size());
  if (!write(kEndOfTrack.data(), kEndOfTrack.size()) ||
      std::fseek(file_.get(), kTrackLengthOffset, SEEK_SET) != 0 ||
      !write(length.data(), length.size()) || std::fflush(file_.get()) != 0 ||
      std::fseek(file_.get(), kTrackDataOffset + trackBytes_, SEEK_SET) != 0) {
    return false;
  }
  const std::int64_t now = nowMs_();
  if (!sync && now - lastSyncMs_ < kSyncIntervalMs) return true;
  lastSyncMs_ = now;
  // A pipe or a terminal cannot be synced, and need not be.
  return ::fsync(fileno(file_.get())) == 0 || errno == EINVAL;
}

MidiResult MidiFileDevice::fail(const std::string& what) {
  problem_ = what + ": " + std::strerror(errno);
  if (!failed_) {
    failed_ = true;
    reportProblem("The MIDI file " + path_.string() + " " + problem_ +
                  "; nothing more is recorded into it.");
  }
  return result::kError;
}

}  // namespace zondrel::midi
