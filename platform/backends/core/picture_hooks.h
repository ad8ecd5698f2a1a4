#pragma once
// The engine's picture hooks (Engine::add_picture_hook): picture-only work that frames nobody drew
// left undone. A scene holds one per billboard, hundreds of them, and each goes with its owner:
// adding and removing cost the same however many there are. An id names a slot and the slot's
// use, so an id whose hook is gone stays harmless after the slot holds another hook.

#include <cstdint>
#include <functional>
#include <vector>

namespace mf::core {

class PictureHooks {
 public:
  using Id = std::uint64_t;  // never 0

  Id add(std::function<void()> work);
  // Removes the hook `id` names; an id already removed (or 0) is ignored.
  void remove(Id id);
  // Runs every hook once, in slot order. A hook may add or remove hooks, itself included: one
  // added now first runs next time, one removed before its turn does not run.
  void run_all();

 private:
  struct Slot {
    std::uint32_t use = 0;  // odd while the slot holds a hook
    std::function<void()> work;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  // Slots freed while the hooks run wait here, so that no hook added meanwhile takes a slot the
  // run has yet to reach.
  std::vector<std::uint32_t> freed_in_run_;
  int running_ = 0;
};

}  // namespace mf::core
