#pragma once
// Storage of the tweens: slots reused through a free list, named by (index, generation).

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/handle.h"
#include "platform/tween.h"

namespace mf::detail {

enum class TweenKind { Move, MoveLocal, LookAt, Rotate, Scale, Value };

struct TweenData {
  std::uint32_t generation = 1;  // bumped when the slot is freed, so old handles go stale
  bool alive = false;
  bool started = false;  // start values captured (the delay is over)
  TweenKind kind = TweenKind::Value;
  bool has_target = false;
  Handle<GameObject> target;
  bool has_link = false;
  Handle<GameObject> linked;
  Vec3 from{0.0f}, to{0.0f};        // positions, scales, or the look-at point in `to`
  Quat from_rotation{1, 0, 0, 0}, to_rotation{1, 0, 0, 0};
  // Constrained look-at: the turn about `axis`, radians.
  Vec3 axis{0.0f};
  float turn = 0;
  AxisConstraint constraint = AxisConstraint::None;
  float from_value = 0, to_value = 0;
  std::function<void(float)> setter;
  std::function<void()> complete;
  float duration = 0;
  // Seconds; negative while waiting out the delay. A double, so that sixty frames of 1/60 s
  // add up to a whole second rather than a hair short of it.
  double elapsed = 0;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
};

struct TweenPool {
  // A deque keeps references stable while callbacks create tweens mid-update.
  std::deque<TweenData> slots;
  std::vector<std::uint32_t> free_slots;
  struct Entry {
    std::uint32_t index;
    std::uint32_t generation;
  };
  std::vector<Entry> order;  // creation order; stale entries dropped after each update
  int alive = 0;

  Tween create(TweenKind kind, GameObject* target, float duration);
  TweenData* find(const Tween& t);
  // Frees the slot; the callback (if `complete`) is handed back to run after.
  std::function<void()> release(std::uint32_t index, bool complete);
  static Tween make_handle(std::uint32_t index, std::uint32_t generation) { return Tween(index, generation); }
};

// Captures the start values from the target; false if the target is gone.
bool capture_start(TweenData& d);
// Applies the tween at eased fraction `e`, or its exact end value when `at_end` (may call the
// value setter). Back and elastic eases pass beyond 1 on the way, so `e` alone cannot tell.
void apply(TweenData& d, float e, bool at_end);

}  // namespace mf::detail
