#include "platform/backends/core/picture_hooks.h"

namespace mf::core {

namespace {
constexpr int kIndexBits = 32;
}

PictureHooks::Id PictureHooks::add(std::function<void()> work) {
  std::uint32_t index;
  if (free_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    index = free_.back();
    free_.pop_back();
  }
  Slot& slot = slots_[index];
  ++slot.use;
  slot.work = std::move(work);
  return (static_cast<Id>(slot.use) << kIndexBits) | index;
}

void PictureHooks::remove(Id id) {
  const auto index = static_cast<std::uint32_t>(id);
  const auto use = static_cast<std::uint32_t>(id >> kIndexBits);
  if (index >= slots_.size() || (use & 1u) == 0 || slots_[index].use != use) return;
  Slot& slot = slots_[index];
  // A slot is used again with the next odd number; one whose next use would be its last (its
  // count would then wrap round to the first) is retired.
  ++slot.use;
  slot.work = nullptr;
  if (slot.use != ~0u - 1) (running_ ? freed_in_run_ : free_).push_back(index);
}

void PictureHooks::run_all() {
  ++running_;
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if ((slots_[i].use & 1u) == 0) continue;
    // A copy: the hook may remove itself, and adding may move the slots.
    const std::function<void()> work = slots_[i].work;
    work();
  }
  if (--running_ == 0) {
    free_.insert(free_.end(), freed_in_run_.begin(), freed_in_run_.end());
    freed_in_run_.clear();
  }
}

}  // namespace mf::core
