#pragma once

#include <atomic>
#include <cstddef>

namespace zondrel::midi {

// Shared by a long piece of work on a worker thread and the window that waits for it: how far
// the work has come, and a request to stop that the work looks at now and then. The work calls
// everything but cancel() and permille(); those two may be called from any thread.
class Progress {
 public:
  void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

  // The whole, 0..1000.
  int permille() const { return permille_.load(std::memory_order_relaxed); }

  // The next stage of the work covers the whole from one per mille to another.
  void stage(int fromPermille, int toPermille) {
    from_ = fromPermille;
    to_ = toPermille;
    permille_.store(fromPermille, std::memory_order_relaxed);
  }
  // done of total within the current stage.
  void report(std::size_t done, std::size_t total) {
    if (total == 0) return;
    const double share = static_cast<double>(done) / static_cast<double>(total);
    permille_.store(from_ + static_cast<int>(share * (to_ - from_)), std::memory_order_relaxed);
  }

 private:
  std::atomic<bool> cancelled_{false};
  std::atomic<int> permille_{0};
  int from_ = 0;
  int to_ = 1000;
};

// How often long loops look at their Progress: every this many items.
inline constexpr std::size_t kProgressEvery = 4096;

}  // namespace zondrel::midi
