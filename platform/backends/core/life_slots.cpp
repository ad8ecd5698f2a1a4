#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/handle.h"

namespace mf::detail {

namespace {

// Held for a handful of instructions, almost never by two threads at once: a spin costs less than
// a mutex's calls, and every object and component takes it twice.
class SpinLock {
 public:
  void lock() {
    while (busy_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  void unlock() { busy_.clear(std::memory_order_release); }

 private:
  std::atomic_flag busy_ = ATOMIC_FLAG_INIT;
};

struct FreeSlots {
  SpinLock guard;
  std::vector<std::uint32_t> free;  // freed slots, reused last-freed first
  std::uint32_t next = 1;           // the first slot never handed out
};

FreeSlots& free_slots() {
  static FreeSlots* slots = new FreeSlots;  // never destroyed: things may die during exit
  return *slots;
}

}  // namespace

void LifeSlots::acquire(std::uint32_t& slot, std::uint32_t& generation) {
  FreeSlots& f = free_slots();
  std::lock_guard lock(f.guard);
  if (!f.free.empty()) {
    slot = f.free.back();
    f.free.pop_back();
  } else {
    slot = f.next++;
    if (slot >= kChunks * kChunkSize) std::abort();  // that many things alive at once
    std::atomic<std::atomic<std::uint32_t>*>& chunk = chunks[slot >> kChunkBits];
    if (!chunk.load(std::memory_order_relaxed))
      chunk.store(new std::atomic<std::uint32_t>[kChunkSize](), std::memory_order_release);
    // A fresh slot's first generation is 1, so an empty token (generation 0) never matches it.
    chunk.load(std::memory_order_relaxed)[slot & (kChunkSize - 1)].store(1, std::memory_order_release);
  }
  generation = LifeSlots::generation(slot);
}

void LifeSlots::release(std::uint32_t slot) {
  std::atomic<std::uint32_t>& g = chunks[slot >> kChunkBits].load(std::memory_order_relaxed)[slot & (kChunkSize - 1)];
  const std::uint32_t next = g.load(std::memory_order_relaxed) + 1;
  g.store(next, std::memory_order_release);
  // A slot at its last generation is retired: wrapping to 0 and counting up again would let an
  // old handle read a newer thing as its own.
  if (next == std::numeric_limits<std::uint32_t>::max()) return;
  FreeSlots& f = free_slots();
  std::lock_guard lock(f.guard);
  f.free.push_back(slot);
}

}  // namespace mf::detail
