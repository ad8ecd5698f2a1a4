#pragma once
// Weak handles to objects and components that can die.
//
// Every tracked thing (a GameObject or a Component) owns a small life token. A Handle keeps a
// weak reference to that token next to the raw pointer, so once the thing is destroyed the
// handle reads as empty instead of dangling. "A live object" in game code means a handle that
// is not empty.

#include <atomic>
#include <cstdint>
#include <memory>

namespace mf {

// Base of everything a Handle can point to. Not copyable: identity matters.
class Tracked {
 public:
  Tracked() : life_(std::make_shared<char>(0)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { deaths_.fetch_add(1, std::memory_order_relaxed); }

  std::weak_ptr<void> life_token() const { return life_; }

  // How many tracked things have been destroyed so far. While it stays the same, every pointer
  // a live handle gave is still good: a system holding many handles may keep those pointers and
  // ask its handles again only when the count moved.
  static std::uint64_t deaths() { return deaths_.load(std::memory_order_relaxed); }

 private:
  std::shared_ptr<void> life_;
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
  std::weak_ptr<void> life_;
};

}  // namespace mf
