#pragma once
// Hands work from other threads to the main thread. Any thread may post; the engine runs
// everything posted once per frame, on the main thread, in the order it was posted.

#include <functional>
#include <mutex>
#include <vector>

namespace mf {

class MainThreadQueue {
 public:
  void post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
  }
  // Runs what was posted before this call; work posted while running waits for the next drain.
  void drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(pending_);
    }
    for (auto& w : batch) w();
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

// The process-wide queue the engine drains each frame. It outlives every engine, so a worker
// thread that posts late never touches freed memory.
MainThreadQueue& main_thread_queue();

}  // namespace mf
