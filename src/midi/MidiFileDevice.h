#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "midi/MidiDevice.h"

namespace zondrel::midi {

// Records every message, with its time, into a Standard MIDI File (format 0, one track,
// one tick per millisecond). The file on disk is complete and valid after every message: each
// is followed by the end of the track and the track length is patched in place, and the next
// message continues over that end marker. The file is synced to the disk about once a second,
// so a crash or a power cut loses at most the last second. close() appends the silencing
// controllers. The first failure to create or write the file is reported to the problem
// listener; nothing more is written after it.
class MidiFileDevice : public MidiDevice {
 public:
  // Milliseconds on a monotonic clock; only differences matter.
  using Clock = std::function<std::int64_t()>;

  explicit MidiFileDevice(std::filesystem::path path, Clock nowMs = {});
  ~MidiFileDevice() override;

  MidiFileDevice(const MidiFileDevice&) = delete;
  MidiFileDevice& operator=(const MidiFileDevice&) = delete;

  MidiResult open() override;
  MidiResult send(std::uint32_t word) override;
  MidiResult close() override;
  std::string description() const override;

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  bool createFile();
  bool writeEvent(const std::uint8_t* bytes, std::size_t length);
  bool write(const std::uint8_t* bytes, std::size_t length);
  // Ends the track after the data written so far, patches its length, hands it to the system
  // and, once a second, to the disk; the next event is written over the end marker.
  bool checkpoint(bool sync);
  MidiResult fail(const std::string& what);

  std::filesystem::path path_;
  Clock nowMs_;
  std::int64_t startMs_ = 0;

  std::unique_ptr<std::FILE, FileCloser> file_;
  bool open_ = false;
  std::int64_t lastTick_ = 0;
  // Bytes of track data before the end-of-track event, which always follows them in the file.
  std::uint32_t trackBytes_ = 0;
  std::int64_t lastSyncMs_ = 0;
  bool failed_ = false;
  std::string problem_;
};

}  // namespace zondrel::midi
