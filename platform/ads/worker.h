#pragma once
// The thread on which a sandbox network answers. Jobs run on the worker once the network's
// clock reaches their due time; the main thread moves that clock once per frame and waits for
// the due jobs to finish, so answers land in the same frame on every run (headless runs are
// repeatable) while still coming from another thread, as a real network's do.

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace mf::ads::detail {

class Worker {
 public:
  using Job = std::function<void(std::mt19937_64& rng)>;

  explicit Worker(std::uint64_t seed);
  ~Worker();  // stop() and join
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Main thread. Queues `job` to run on the worker when the clock reaches `due` (seconds).
  void schedule(double due, Job job);
  // Main thread. Runs every job due by `now` on the worker and returns once they have run.
  void advance(double now);
  // Drops the jobs not yet run and joins the thread. Safe to call twice.
  void stop();
  std::thread::id thread_id() const { return thread_.get_id(); }

 private:
  struct Entry {
    double due;
    std::uint64_t order;
    Job job;
  };
  void run();
  // Takes the jobs due by `clock_` out of the queue, in due-time order, ties in the order they
  // were scheduled (a job may schedule more: those wait for the next round).
  std::vector<Entry> take_due() {
    std::vector<Entry> due;
    auto split = std::stable_partition(jobs_.begin(), jobs_.end(), [&](const Entry& e) { return e.due > clock_; });
    std::move(split, jobs_.end(), std::back_inserter(due));
    jobs_.erase(split, jobs_.end());
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    return due;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<Entry> jobs_;
  std::uint64_t next_order_ = 0;
  double clock_ = 0;
  std::uint64_t requested_ = 0, finished_ = 0;
  bool stopping_ = false;
  std::mt19937_64 rng_;  // touched only by the worker thread
  std::thread thread_;
};

}  // namespace mf::ads::detail
