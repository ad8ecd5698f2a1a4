// Turning Bullet's contact manifolds into trigger and collision notifications, after the step.

#include <algorithm>

#include "platform/backends/bullet/convert.h"
#include "platform/backends/bullet/physics_impl.h"

namespace mf::detail {

namespace {

std::uint64_t pair_key(const ColliderSlot* a, const ColliderSlot* b) {
  return (static_cast<std::uint64_t>(a->id) << 32) | b->id;
}

bool on_moving_body(const ColliderSlot* s) {
  return s->placement == Placement::Child && s->body && !s->body->settings.kinematic;
}

Rigidbody* rigidbody_of(const ColliderSlot* s) { return s->body ? s->body->rigidbody : nullptr; }

Vec3 velocity_of(const ColliderSlot* s) {
  return s->body && s->placement == Placement::Child ? s->body->velocity_before_step : Vec3(0.0f);
}

// Calls `hook` on every component of the collider's object, then of its body's object if that
// is another one. Components added meanwhile are called too; a collider that leaves stops it.
template <class Hook>
void notify(ColliderSlot* self, ColliderSlot* other, Hook hook) {
  if (!self->collider || !other->collider) return;
  GameObject* first = &self->collider->object();
  GameObject* second = self->body && self->body->rigidbody ? &self->body->rigidbody->object() : nullptr;
  if (second == first) second = nullptr;
  for (GameObject* object : {first, second}) {
    if (!object) continue;
    for (std::size_t i = 0; i < object->components().size(); ++i) {
      if (!self->collider || !other->collider) return;
      hook(*object->components()[i]);
    }
  }
}

}  // namespace

void PhysicsImpl::gather_contacts() {
  touch_points_.clear();
  const int manifolds = dispatcher_.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* body0 = manifold->getBody0();
    const btCollisionObject* body1 = manifold->getBody1();
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      ColliderSlot* a = collider_of(body0, point.m_index0);
      ColliderSlot* b = collider_of(body1, point.m_index1);
      if (!a || !b || a == b || !a->collider || !b->collider) continue;
      // Parts of one body never touch each other.
      if (a->body && a->body == b->body) continue;
      const bool trigger = a->trigger || b->trigger;
      if (!trigger && !on_moving_body(a) && !on_moving_body(b)) continue;
      // The normal points from b towards a; keep the lower id as a.
      Vec3 normal = to_glm(point.m_normalWorldOnB);
      if (a->id > b->id) {
        std::swap(a, b);
        normal = -normal;
      }
      const float distance = point.getDistance();
      touch_points_.push_back({pair_key(a, b), a, b, distance,
                               distance <= 0.0f || point.getAppliedImpulse() > 0.0f,
                               to_glm(point.getPositionWorldOnB()), normal});
    }
  }
  std::sort(touch_points_.begin(), touch_points_.end(), [](const TouchPoint& x, const TouchPoint& y) {
    if (x.key != y.key) return x.key < y.key;
    if (x.pressing != y.pressing) return x.pressing;
    return x.distance < y.distance;
  });

  // A pair starts touching when shapes overlap or the solver pushes them apart (it stops bodies
  // just short of overlapping), and stays in touch while Bullet keeps any point for it (within
  // its contact margin), so that resting contacts do not flicker.
  events_.clear();
  next_touching_.clear();
  auto was = touching_.begin();
  for (std::size_t i = 0; i < touch_points_.size();) {
    const TouchPoint& deepest = touch_points_[i];
    std::size_t end = i;
    while (end < touch_points_.size() && touch_points_[end].key == deepest.key) ++end;
    while (was != touching_.end() && was->key < deepest.key) {
      if (was->trigger) events_.push_back({ContactKind::TriggerExit, was->a, was->b, {}, {}, {}});
      ++was;
    }
    const bool before = was != touching_.end() && was->key == deepest.key;
    if (before) ++was;
    const bool trigger = deepest.a->trigger || deepest.b->trigger;
    if (before || deepest.pressing) {
      next_touching_.push_back({deepest.key, deepest.a, deepest.b, trigger});
      if (!before) {
        events_.push_back({trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter, deepest.a,
                           deepest.b, deepest.point, deepest.normal,
                           velocity_of(deepest.a) - velocity_of(deepest.b)});
      }
    }
    i = end;
  }
  for (; was != touching_.end(); ++was)
    if (was->trigger) events_.push_back({ContactKind::TriggerExit, was->a, was->b, {}, {}, {}});
  touching_.swap(next_touching_);
}

void PhysicsImpl::dispatch_contacts() {
  if (events_.empty()) return;
  dispatching_ = true;
  for (const ContactEvent& e : events_) {
    switch (e.kind) {
      case ContactKind::TriggerEnter:
        notify(e.a, e.b, [&](Component& c) { c.on_trigger_enter(*e.b->collider); });
        notify(e.b, e.a, [&](Component& c) { c.on_trigger_enter(*e.a->collider); });
        break;
      case ContactKind::TriggerExit:
        notify(e.a, e.b, [&](Component& c) { c.on_trigger_exit(*e.b->collider); });
        notify(e.b, e.a, [&](Component& c) { c.on_trigger_exit(*e.a->collider); });
        break;
      case ContactKind::CollisionEnter: {
        Collision seen_by_a{e.b->collider, &e.b->collider->object(), rigidbody_of(e.b), e.point,
                            e.normal, e.relative_velocity};
        notify(e.a, e.b, [&](Component& c) { c.on_collision_enter(seen_by_a); });
        if (!e.a->collider || !e.b->collider) break;
        Collision seen_by_b{e.a->collider, &e.a->collider->object(), rigidbody_of(e.a), e.point,
                            -e.normal, -e.relative_velocity};
        notify(e.b, e.a, [&](Component& c) { c.on_collision_enter(seen_by_b); });
        break;
      }
    }
  }
  dispatching_ = false;
  events_.clear();
  free_dead();
}

}  // namespace mf::detail
