#include "MonitorRecorder.h"

#include <cmath>

namespace zondrel::bench {

namespace {
constexpr int kRate = 48000;
constexpr int kFragment = kRate / 1000;
constexpr float kLoud = 0.01f;  // -40 dBFS
}  // namespace

MonitorRecorder::MonitorRecorder() {
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, kRate, 1};
  pa_buffer_attr attr{};
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.fragsize = kFragment * sizeof(float);
  stream_ = pa_simple_new(nullptr, "zondrel-bench", PA_STREAM_RECORD, "out.monitor", "monitor",
                          &spec, nullptr, &attr, nullptr);
  if (stream_) thread_ = std::thread([this] { run(); });
}

MonitorRecorder::~MonitorRecorder() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (stream_) pa_simple_free(stream_);
}

void MonitorRecorder::arm() {
  firstLoud_ = 0;
  armed_ = true;
}

std::optional<Clock::time_point> MonitorRecorder::firstLoudSinceArmed() const {
  const Clock::rep at = firstLoud_;
  if (at == 0) return std::nullopt;
  return Clock::time_point(Clock::duration(at));
}

double MonitorRecorder::quietMs() const {
  return msSince(Clock::time_point(Clock::duration(lastLoud_.load())));
}

void MonitorRecorder::run() {
  float frames[kFragment];
  while (!stop_) {
    if (pa_simple_read(stream_, frames, sizeof frames, nullptr) < 0) return;
    const auto arrived = Clock::now();
    for (int i = 0; i < kFragment; ++i) {
      if (std::fabs(frames[i]) <= kLoud) continue;
      const auto played =
          arrived - std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(double(kFragment - i) / kRate));
      lastLoud_ = played.time_since_epoch().count();
      if (armed_.exchange(false)) firstLoud_ = played.time_since_epoch().count();
    }
  }
}

}  // namespace zondrel::bench
