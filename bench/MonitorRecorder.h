// Records the null sink's monitor on its own thread in 1 ms fragments and notes when loud
// frames (above -40 dBFS) were played: a frame's time is its fragment's arrival, less the
// frames after it in the fragment.
#pragma once

#include <pulse/simple.h>

#include <atomic>
#include <optional>
#include <thread>

#include "Table.h"

namespace zondrel::bench {

class MonitorRecorder {
 public:
  MonitorRecorder();
  ~MonitorRecorder();
  MonitorRecorder(const MonitorRecorder&) = delete;
  MonitorRecorder& operator=(const MonitorRecorder&) = delete;

  bool recording() const { return stream_ != nullptr; }
  // Forgets the last loud frame noted, so that the next one counts.
  void arm();
  std::optional<Clock::time_point> firstLoudSinceArmed() const;
  // How long the sink has been quiet.
  double quietMs() const;

 private:
  void run();

  pa_simple* stream_ = nullptr;
  std::atomic<bool> stop_{false};
  std::atomic<bool> armed_{false};
  std::atomic<Clock::rep> firstLoud_{0};
  std::atomic<Clock::rep> lastLoud_{0};
  std::thread thread_;
};

}  // namespace zondrel::bench
