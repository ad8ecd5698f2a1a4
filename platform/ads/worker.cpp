/*
 * Hands due jobs to one worker thread and blocks the caller until they have run. advance() raises
 * requested_ and wakes run(), which takes the due jobs and then copies that ticket into finished_
 * to release the caller. One mutex guards the queue, clock, counters and stop flag.
 */
#include "platform/ads/worker.h"

#include <algorithm>

namespace mf::ads::detail {

Worker::Worker(std::uint64_t seed) : rng_(seed), thread_([this] { run(); }) {}

Worker::~Worker() { stop(); }

void Worker::schedule(double due, Job job) {
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  jobs_.push_back({due, next_order_++, std::move(job)});
}

void Worker::advance(double now) {
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  bool any_due = std::any_of(jobs_.begin(), jobs_.end(), [&](const Entry& e) { return e.due <= now; });
  if (!any_due) return;
  clock_ = now;
  std::uint64_t ticket = ++requested_;
  wake_.notify_one();
  done_.wait(lock, [&] { return finished_ >= ticket || stopping_; });
}

void Worker::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_one();
  done_.notify_all();
  // A job may itself call stop(), and a thread cannot join itself.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void Worker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || requested_ > finished_; });
    if (stopping_) return;
    std::uint64_t ticket = requested_;
    std::vector<Entry> due = take_due();
    // Jobs run unlocked, so one may call schedule() without deadlocking on mutex_.
    lock.unlock();
    for (auto& e : due) e.job(rng_);
    due.clear();  // the jobs' captures die on this thread, before the main thread goes on
    lock.lock();
    finished_ = ticket;
    done_.notify_all();
  }
}

}  // namespace mf::ads::detail
