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
// one tick per millisecond). The file is complete and valid whenever the device is closed:
// close() appends the silencing controllers and the end of the track and patches the track
// length in place; the next message after open() continues over that end marker.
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
  bool writeEndOfTrack();
  MidiResult fail(const std::string& what);

  std::filesystem::path path_;
  Clock nowMs_;
  std::int64_t startMs_ = 0;

  std::unique_ptr<std::FILE, FileCloser> file_;
  bool open_ = false;
  std::int64_t lastTick_ = 0;
  // Bytes of track data before the end-of-track event, which always follows them in the file.
  std::uint32_t trackBytes_ = 0;
  std::string problem_;
};

}  // namespace zondrel::midi
