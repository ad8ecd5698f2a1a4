// The sandbox networks' worker for a page without threads: due jobs run on the main thread when
// the clock reaches them, in the same order and on the same frame as on the desktop's worker.
#include <algorithm>

#include "platform/ads/worker.h"

namespace mf::ads::detail {

Worker::Worker(std::uint64_t seed) : rng_(seed) {}

Worker::~Worker() { stop(); }

void Worker::schedule(double due, Job job) {
  if (stopping_) return;
  jobs_.push_back({due, next_order_++, std::move(job)});
}

void Worker::advance(double now) {
  if (stopping_) return;
  clock_ = now;
  // A job may schedule more jobs: take the due ones out first, then run them.
  std::vector<Entry> due = take_due();
  for (auto& e : due) {
    if (stopping_) break;
    e.job(rng_);
  }
}

void Worker::stop() {
  stopping_ = true;
  jobs_.clear();
}

void Worker::run() {}

}  // namespace mf::ads::detail
