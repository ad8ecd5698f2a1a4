#pragma once
// Weak handles to objects and components that can die.
//
// Every tracked thing (a GameObject or a Component) holds a life slot: a numbered counter in a
// process-wide table, paired with the generation the thing was given. A Handle keeps the slot
// number and generation next to the raw pointer; once the thing is destroyed its slot's
// generation moves on, so the handle reads as empty instead of dangling. "A live object" in game
// code means a handle that is not empty.
//
// The table never shrinks, so a handle may outlive its scene, its engine or anything else. A slot
// freed by a destroyed thing is given to the next thing made with the next generation; a slot
// whose generation would wrap around is retired for good, so no old handle ever reads a newer
// thing. Slots are handed out and freed under a lock (things may die on other threads); reading
// one is a single load. Handles are plain values: copying one touches no shared count.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace mf {

namespace detail {
// The table of life slots: chunks of generations, made as more things live at once.
struct LifeSlots {
  static constexpr std::uint32_t kChunkBits = 12;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
  static constexpr std::uint32_t kChunks = 1u << 16;  // room for 268 million things alive at once

  static std::uint32_t generation(std::uint32_t slot) {
    return chunks[slot >> kChunkBits].load(std::memory_order_acquire)[slot & (kChunkSize - 1)].load(
        std::memory_order_acquire);
  }
  // A free slot and its generation; never slot 0, which stays dead.
  static void acquire(std::uint32_t& slot, std::uint32_t& generation);
  // Ends the slot's current generation.
  static void release(std::uint32_t slot);

  // Slot 0 belongs to nothing: its generation 1 never matches the generation 0 of an empty token.
  static inline constinit std::atomic<std::uint32_t> first_chunk[kChunkSize] = {1};
  static inline constinit std::atomic<std::atomic<std::uint32_t>*> chunks[kChunks] = {first_chunk};
};
}  // namespace detail

// Whether one tracked thing still lives, without keeping it alive. Empty: never alive.
class LifeToken {
 public:
  LifeToken() = default;
  bool expired() const { return detail::LifeSlots::generation(slot_) != generation_; }
  void reset() { *this = LifeToken(); }

 private:
  friend class Tracked;
  LifeToken(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// Base of everything a Handle can point to. Not copyable: identity matters.
class Tracked {
 public:
  Tracked() { detail::LifeSlots::acquire(slot_, generation_); }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() {
    detail::LifeSlots::release(slot_);
    deaths_.fetch_add(1, std::memory_order_relaxed);
  }

  LifeToken life_token() const { return LifeToken(slot_, generation_); }

  // How many tracked things have been destroyed so far. While it stays the same, every pointer
  // a live handle gave is still good: a system holding many handles may keep those pointers and
  // ask its handles again only when the count moved.
  static std::uint64_t deaths() { return deaths_.load(std::memory_order_relaxed); }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
  static inline std::atomic<std::uint64_t> deaths_{0};
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) : ptr_(p) {
    if (p) life_ = static_cast<const Tracked*>(p)->life_token();
  }
  Handle(T& p) : Handle(&p) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : Handle(other.get()) {}

  // The pointee, or nullptr once it has been destroyed.
  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() { ptr_ = nullptr; life_.reset(); }

  // Identity, not liveness: two handles of the same (even dead) thing compare equal.
  friend bool operator==(const Handle& a, const Handle& b) { return a.ptr_ == b.ptr_; }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  LifeToken life_;
};

}  // namespace mf
