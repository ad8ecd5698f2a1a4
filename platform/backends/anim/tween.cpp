/*
 * Runs timed changes of transforms and plain numbers. The Tweens functions take a slot from the
 * pool and return a handle, through which later calls look the slot up again; a stale handle finds
 * nothing. TweenSystem::update goes through the tweens in creation order: it waits out the delay,
 * captures the start values once, applies the eased value and, at the end, frees the slot before
 * running the completion callback. Setters and callbacks may create or kill tweens, so a slot's
 * generation is checked again after a setter has run.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/anim/tween_pool.h"
#include "platform/engine.h"
#include "platform/time.h"

namespace mf {

namespace detail {

Tween TweenPool::create(TweenKind kind, GameObject* target, float duration) {
  std::uint32_t index;
  if (!free_slots.empty()) {
    index = free_slots.back();
    free_slots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  TweenData& d = slots[index];
  // The reset below would put the generation back to 1 and let old handles match again, so it is
  // carried across.
  const std::uint32_t generation = d.generation;
  d = TweenData{};
  d.generation = generation;
  d.alive = true;
  d.kind = kind;
  d.has_target = target != nullptr;
  if (target) d.target = Handle<GameObject>(target);
  // A zero duration is allowed: update sees such a tween as ended before it would divide by the
  // duration.
  d.duration = std::max(duration, 0.0f);
  order.push_back({index, generation});
  ++alive;
  return Tween(index, generation);
}

// The pointer is null for a handle whose tween has ended or whose slot now holds another one. Look
// it up again after running a callback instead of keeping it.
TweenData* TweenPool::find(const Tween& t) {
  if (t.generation_ == 0 || t.index_ >= slots.size()) return nullptr;
  TweenData& d = slots[t.index_];
  return d.alive && d.generation == t.generation_ ? &d : nullptr;
}

// The caller must name a live slot, since a second release would put the index on the free list
// twice. The callback is moved out before the slot is cleared, so by the time it runs the tween is
// inactive and its slot may already be reused.
std::function<void()> TweenPool::release(std::uint32_t index, bool complete) {
  TweenData& d = slots[index];
  std::function<void()> callback = complete ? std::move(d.complete) : nullptr;
  d.alive = false;
  d.setter = nullptr;
  d.complete = nullptr;
  d.target.reset();
  d.linked.reset();
  // Generation 0 marks a handle to no tween in find, so the counter skips it when it wraps.
  if (++d.generation == 0) d.generation = 1;
  free_slots.push_back(index);
  --alive;
  return callback;
}

namespace {
// Angle of `v` in the plane turned by `axis`, measured so that turning by +a about the axis
// adds a (Y: heading from +z towards +x; X: from +z towards -y; Z: from +x towards +y).
float plane_angle(AxisConstraint axis, Vec3 v) {
  switch (axis) {
    case AxisConstraint::X: return std::atan2(-v.y, v.z);
    case AxisConstraint::Z: return std::atan2(v.y, v.x);
    default: return std::atan2(v.x, v.z);
  }
}

bool flat_enough(AxisConstraint axis, Vec3 v) {
  const Vec3 a = constraint_axis(axis);
  // What remains after removing the part along the axis is the part a turn can change. A direction
  // straight up has none of it for the Y constraint, and its heading would be noise.
  return glm::length(v - a * glm::dot(v, a)) > 1e-5f;
}
}  // namespace

}  // namespace detail

// Anything other than X or Z, None included, means the up axis. plane_angle makes the same choice,
// and the two must agree for a turn to land on its heading.
Vec3 constraint_axis(AxisConstraint axis) {
  switch (axis) {
    case AxisConstraint::X: return kRight;
    case AxisConstraint::Z: return kForward;
    default: return kUp;
  }
}

float constrained_heading(Vec3 direction, AxisConstraint axis) {
  // A flat direction has no NaN in it, so its heading is never NaN.
  return detail::flat_enough(axis, direction) ? detail::plane_angle(axis, direction) : std::nanf("");
}

float constrained_turn_to_heading(Quat rotation, float heading, AxisConstraint axis) {
  // Turn only about the constraint axis: the difference of the headings, shortest way.
  const Vec3 fwd = rotation * kForward;
  // With no usable heading on either side the answer is no turn, which also keeps the NaN from
  // constrained_heading out of the rotation.
  if (std::isnan(heading) || !detail::flat_enough(axis, fwd)) return 0;
  constexpr float kTwoPi = 6.28318530717958647692f;
  const float turn = heading - detail::plane_angle(axis, fwd);
  // remainder(x, 2 pi) is x itself while |x| is at most half of 2 pi (the quotient rounds to 0,
  // a tie to the even 0), which is every turn already the short way round: skip the division.
  if (std::fabs(turn) <= kTwoPi / 2) return turn;
  // Heading 3.0 with the part facing -3.0 differs by 6.0; this gives 6.0 - 6.283 = -0.283, the
  // short way across the seam.
  return std::remainder(turn, kTwoPi);
}

float constrained_turn(Quat rotation, Vec3 direction, AxisConstraint axis) {
  return constrained_turn_to_heading(rotation, constrained_heading(direction, axis), axis);
}

namespace detail {

// Runs when the delay is over, not at creation, so a tween starts from wherever its target has got
// to by then.
bool capture_start(TweenData& d) {
  d.started = true;
  if (!d.has_target) return true;  // value tweens know their start from creation
  GameObject* o = d.target.get();
  if (!o) return false;
  Transform& t = o->transform();
  switch (d.kind) {
    case TweenKind::Move: d.from = t.position(); break;
    case TweenKind::MoveLocal: d.from = t.local_position; break;
    case TweenKind::Scale: d.from = t.local_scale; break;
    case TweenKind::Rotate: d.from_rotation = t.rotation(); break;
    case TweenKind::LookAt: {
      d.from_rotation = t.rotation();
      // The direction is taken once, from the target's position at the start; moving the target
      // during the turn does not re-aim it.
      const Vec3 dir = d.to - t.position();
      if (d.constraint == AxisConstraint::None) {
        // A point at the target's own position gives no direction to look along, so the rotation
        // stays as it is.
        d.to_rotation = glm::length(dir) > 1e-6f ? look_rotation(dir) : d.from_rotation;
        break;
      }
      d.axis = constraint_axis(d.constraint);
      d.turn = constrained_turn(d.from_rotation, dir, d.constraint);
      break;
    }
    case TweenKind::Value: break;
  }
  return true;
}

void apply(TweenData& d, float e, bool at_end) {
  if (at_end) e = 1;
  if (d.kind == TweenKind::Value) {
    // The end value is assigned rather than computed, so rounding in from + (to - from) cannot
    // leave it slightly off.
    const float v = at_end ? d.to_value : d.from_value + (d.to_value - d.from_value) * e;
    if (d.setter) d.setter(v);
    return;
  }
  GameObject* o = d.target.get();
  if (!o) return;
  Transform& t = o->transform();
  switch (d.kind) {
    case TweenKind::Move: t.set_position(at_end ? d.to : d.from + (d.to - d.from) * e); break;
    case TweenKind::MoveLocal: t.local_position = at_end ? d.to : d.from + (d.to - d.from) * e; break;
    case TweenKind::Scale: t.local_scale = at_end ? d.to : d.from + (d.to - d.from) * e; break;
    case TweenKind::Rotate: t.set_rotation(glm::normalize(glm::slerp(d.from_rotation, d.to_rotation, e))); break;
    // A constrained turn scales its angle: a turn of 1.2 rad at e = 0.5 adds 0.6. Multiplying on
    // the left turns about the world's axis, and working from the start rotation each time keeps
    // errors from piling up.
    case TweenKind::LookAt:
      if (d.constraint == AxisConstraint::None)
        t.set_rotation(glm::normalize(glm::slerp(d.from_rotation, d.to_rotation, e)));
      else
        t.set_rotation(glm::normalize(glm::angleAxis(d.turn * e, d.axis) * d.from_rotation));
      break;
    case TweenKind::Value: break;
  }
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------

namespace {
detail::TweenPool& pool() { return Engine::current().tweens().pool(); }

Tween make(detail::TweenKind kind, Transform& target, float duration) {
  return pool().create(kind, &target.object(), duration);
}
}  // namespace

Tween& Tween::set_ease(Ease e) {
  if (auto* d = pool().find(*this)) d->ease = e;
  return *this;
}

Tween& Tween::on_complete(std::function<void()> callback) {
  if (auto* d = pool().find(*this)) d->complete = std::move(callback);
  return *this;
}

Tween& Tween::set_delay(float seconds) {
  // The delay is stored as negative elapsed time, so what a frame overshoots it by counts towards
  // the tween. Calling this again while waiting starts the wait afresh; once started, it has no
  // effect.
  if (auto* d = pool().find(*this))
    if (!d->started) d->elapsed = -static_cast<double>(std::max(seconds, 0.0f));
  return *this;
}

Tween& Tween::set_unscaled(bool unscaled) {
  if (auto* d = pool().find(*this)) d->unscaled = unscaled;
  return *this;
}

Tween& Tween::link(GameObject& object) {
  if (auto* d = pool().find(*this)) {
    d->has_link = true;
    d->linked = Handle<GameObject>(&object);
  }
  return *this;
}

// With `complete` the tween jumps to its end value and its callback runs; without, the target
// stays where it is and the callback is dropped.
void Tween::kill(bool complete) {
  // The pool belongs to the engine, and a handle may outlive it.
  if (!Engine::exists()) return;
  auto& p = pool();
  auto* d = p.find(*this);
  if (!d) return;
  if (complete) {
    // A tween killed during its delay still needs its start captured: a look-at works out its
    // final rotation there.
    if (!d->started && !detail::capture_start(*d)) {
      p.release(index_, false);
      return;
    }
    detail::apply(*d, 1.0f, true);
    // The setter may have killed this tween already.
    if (!p.find(*this)) return;
  }
  if (auto callback = p.release(index_, complete)) callback();
}

bool Tween::is_active() const { return Engine::exists() && pool().find(*this) != nullptr; }

namespace Tweens {

Tween move(Transform& target, Vec3 world_position, float duration) {
  Tween t = make(detail::TweenKind::Move, target, duration);
  // The tween was created on the line above, so the lookup cannot give null here or in the
  // functions below.
  pool().find(t)->to = world_position;
  return t;
}

Tween move_local(Transform& target, Vec3 local_position, float duration) {
  Tween t = make(detail::TweenKind::MoveLocal, target, duration);
  pool().find(t)->to = local_position;
  return t;
}

Tween look_at(Transform& target, Vec3 world_point, float duration, AxisConstraint constraint) {
  Tween t = make(detail::TweenKind::LookAt, target, duration);
  auto* d = pool().find(t);
  d->to = world_point;
  d->constraint = constraint;
  return t;
}

Tween rotate(Transform& target, Vec3 world_euler_degrees, float duration) {
  Tween t = make(detail::TweenKind::Rotate, target, duration);
  pool().find(t)->to_rotation = quat_from_euler(world_euler_degrees);
  return t;
}

Tween scale(Transform& target, Vec3 local_scale, float duration) {
  Tween t = make(detail::TweenKind::Scale, target, duration);
  pool().find(t)->to = local_scale;
  return t;
}

// With no target, this tween ends with an object only if it is linked to one. The setter is first
// called from an update or a completing kill, not here.
Tween value(float from, float to, float duration, std::function<void(float)> setter) {
  Tween t = pool().create(detail::TweenKind::Value, nullptr, duration);
  auto* d = pool().find(t);
  d->from_value = from;
  d->to_value = to;
  d->setter = std::move(setter);
  return t;
}

int kill_all(Transform& target, bool complete) {
  auto& p = pool();
  const GameObject* object = &target.object();
  int killed = 0;
  // Index loop over the creation order: a completion callback may create tweens.
  for (std::size_t i = 0; i < p.order.size(); ++i) {
    // Copied, because a callback run by kill may append to `order` and move its storage.
    const auto entry = p.order[i];
    Tween t = detail::TweenPool::make_handle(entry.index, entry.generation);
    auto* d = p.find(t);
    // Matches by target only; a tween merely linked to the object is left alone.
    if (!d || !d->has_target || d->target.get() != object) continue;
    t.kill(complete);
    ++killed;
  }
  return killed;
}

int count() { return pool().alive; }

}  // namespace Tweens

// ---------------------------------------------------------------------------------------------

namespace {
constexpr double kEndSlack = 1e-6;  // seconds; a duration of whole frames ends in its last frame
}  // namespace

TweenSystem::TweenSystem() : pool_(std::make_unique<detail::TweenPool>()) {}
TweenSystem::~TweenSystem() = default;

void TweenSystem::update(float dt) {
  auto& p = *pool_;
  if (p.order.empty()) return;
  // Tweens marked unscaled advance by this; without an engine there is no other clock and both
  // steps are the same.
  const float real_dt = Engine::exists() ? Time::unscaled_delta_time() : dt;
  const std::size_t n = p.order.size();  // tweens created from callbacks start next frame
  for (std::size_t i = 0; i < n; ++i) {
    const auto entry = p.order[i];
    detail::TweenData& d = p.slots[entry.index];
    // An earlier callback in this pass may have killed the tween, and the slot may already serve a
    // newer one with its own entry.
    if (!d.alive || d.generation != entry.generation) continue;
    if ((d.has_target && !d.target) || (d.has_link && !d.linked)) {
      p.release(entry.index, false);  // its object is gone: die quietly
      continue;
    }
    d.elapsed += static_cast<double>(d.unscaled ? real_dt : dt);
    // Still waiting out the delay: nothing is captured or written yet.
    if (d.elapsed < 0) continue;
    if (!d.started && !detail::capture_start(d)) {
      p.release(entry.index, false);
      continue;
    }
    // For a duration of 1, an elapsed 0.9999996 already counts as the end instead of costing one
    // more frame.
    const bool at_end = d.elapsed + kEndSlack >= d.duration;
    const float fraction = at_end ? 1.0f : static_cast<float>(d.elapsed / d.duration);
    detail::apply(d, ease(d.ease, fraction), at_end);
    // The setter may have killed this tween (or killed it and reused its slot).
    if (!d.alive || d.generation != entry.generation) continue;
    if (at_end)
      if (auto callback = p.release(entry.index, true)) callback();
  }
  // Done after the loop, because removing entries during it would shift the indices still to be
  // visited.
  std::erase_if(p.order, [&](const detail::TweenPool::Entry& e) {
    const detail::TweenData& d = p.slots[e.index];
    return !d.alive || d.generation != e.generation;
  });
}

}  // namespace mf
