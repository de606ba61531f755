#pragma once
// Work posted from worker threads (file reads, image decoding) to run on the main thread.
// The director drains the queue once per frame, before the scheduler runs.
#include <functional>
#include <mutex>
#include <vector>

namespace tl {

class MainThreadQueue {
 public:
  static MainThreadQueue& getInstance();

  // Thread-safe. The task runs on the main thread during a later `drain()`.
  void post(std::function<void()> task);
  // Runs every task posted before the call, in posting order. Tasks posted while draining wait for the next drain.
  void drain();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace tl
