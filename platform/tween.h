#pragma once
// Tweens: move, turn, scale or drive a value over a duration with an ease.
//
//   Tweens::move(coin.transform(), end.position(), 1.0f)
//       .set_ease(Ease::OutBack)
//       .on_complete([h = coin.handle()] { if (h) destroy(*h); });
//
// A tween starts from the value its target has when its delay ends, and reaches the end value
// exactly at its duration; then its completion callback runs once and the tween is gone.
// Tweens advance in the engine's tween phase (after animation, before render) in the order
// they were created; a tween created during a frame's updates already advances in that frame.
// Several tweens may drive the same transform: the one created last is applied last.
//
// Time is game time (scaled) unless set_unscaled(true). A tween whose target object (or linked
// object) is destroyed dies silently, without its callback. A hidden target keeps tweening:
// hiding stops routines, not tweens; kill them with Tweens::kill_all if that matters.
//
// Durations are seconds, angles degrees, positions world units.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/object.h"

namespace mf {

namespace detail {
struct TweenPool;
}

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InBack, OutBack, InOutBack,  // overshoot 1.70158
  InBounce, OutBounce,
  OutElastic,
  OutExpo,
};

// The eased fraction for `t` in 0..1 (0 -> 0, 1 -> 1; back and elastic leave 0..1 in between).
float ease(Ease e, float t);

// Which axes a look-at may turn about. Y turns only about the vertical axis (the object keeps
// its pitch and roll); X and Z likewise about the world x or z axis.
enum class AxisConstraint { None, X, Y, Z };

// The world axis a constrained look-at turns about (None counts as Y).
Vec3 constraint_axis(AxisConstraint axis);
// The turn a look-at constrained to `axis` makes from `rotation` until its forward points along
// `direction`: radians about constraint_axis(axis), the shortest way round; 0 when either the
// direction or the forward lies along the axis. For code that turns something every frame
// without making a tween each time.
float constrained_turn(Quat rotation, Vec3 direction, AxisConstraint axis);
// constrained_turn in two halves, for code that turns towards a direction which often holds still
// and keeps the first half: the direction's heading about `axis` (NaN when it lies along the
// axis), then the turn from `rotation` to that heading, the same bits as constrained_turn.
float constrained_heading(Vec3 direction, AxisConstraint axis);
float constrained_turn_to_heading(Quat rotation, float heading, AxisConstraint axis);

// A handle to a running tween. It stays valid to use after the tween ended: every call is then
// a no-op and is_active() is false. Copies refer to the same tween.
class Tween {
 public:
  Tween() = default;

  Tween& set_ease(Ease e);                           // default Ease::OutQuad
  Tween& on_complete(std::function<void()> callback);  // runs once, after the end value is set
  Tween& set_delay(float seconds);                   // wait before starting; default 0
  Tween& set_unscaled(bool unscaled = true);         // real time instead of game time
  // Ties the tween's life to an object as well (value tweens have no target of their own).
  Tween& link(GameObject& object);
  // Stops the tween. With `complete`, it jumps to its end value and its callback runs first.
  void kill(bool complete = false);
  bool is_active() const;

  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend struct detail::TweenPool;
  Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;  // 0 never names a live tween
};

namespace Tweens {
// To a world position.
Tween move(Transform& target, Vec3 world_position, float duration);
// To a position relative to the parent.
Tween move_local(Transform& target, Vec3 local_position, float duration);
// Turns until the forward axis points at a world point (the turn to make is fixed when the
// tween starts).
Tween look_at(Transform& target, Vec3 world_point, float duration, AxisConstraint constraint = AxisConstraint::None);
// To a world rotation given as Euler degrees (shortest way round).
Tween rotate(Transform& target, Vec3 world_euler_degrees, float duration);
// To a local scale.
Tween scale(Transform& target, Vec3 local_scale, float duration);
// Calls `setter` every frame with a value going from `from` to `to` (its last call gets `to`).
Tween value(float from, float to, float duration, std::function<void(float)> setter);

// Kills every tween driving `target` (without callbacks). Returns how many.
int kill_all(Transform& target, bool complete = false);
// Tweens alive now (waiting out a delay included).
int count();
}  // namespace Tweens

// Runs the tweens. Owned by the engine (Engine::current().tweens()).
class TweenSystem {
 public:
  TweenSystem();
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Advances every tween by `dt` seconds of game time (unscaled ones by the real frame time).
  void update(float dt);

  // The tweens themselves; for the Tween handle and the Tweens functions.
  detail::TweenPool& pool() { return *pool_; }

 private:
  std::unique_ptr<detail::TweenPool> pool_;
};

}  // namespace mf
