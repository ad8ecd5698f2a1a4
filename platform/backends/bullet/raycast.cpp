// Ray casts against the colliders in the world, filtered by the layer of each collider.

#include <algorithm>
#include <cmath>

#include "platform/backends/bullet/convert.h"
#include "platform/backends/bullet/physics_impl.h"

namespace mf::detail {

namespace {

// Shared filtering: the broadphase test uses the layers an object holds (all of a compound's),
// the per-hit test the layer of the collider that was hit.
// Where the collider's shape is in the world now.
btTransform shape_place(const ColliderSlot& slot) {
  if (slot.placement == Placement::Child && slot.body) {
    const BodySlot& body = *slot.body;
    for (std::size_t i = 0; i < body.children.size(); ++i)
      if (body.children[i] == &slot)
        return body.body->getWorldTransform() * body.compound.getChildTransform(static_cast<int>(i));
  }
  return slot.object ? slot.object->getWorldTransform() : btTransform::getIdentity();
}

// Whether a ray from `origin` along `dir` starts inside the shape (a plane: below it, or not
// heading into it). Such a ray does not hit that shape: a probe cast from within a body's own
// capsule must find the ground, not the body. Points on the surface count as outside.
bool starts_inside(const ColliderSlot& slot, Vec3 origin, Vec3 dir) {
  constexpr float kSurface = 1e-4f;
  const btTransform place = shape_place(slot);
  const Vec3 p = to_glm(place.invXform(to_bt(origin)));
  const ShapeKey& key = slot.key;
  switch (key.kind) {
    case ColliderShape::Box:
      return glm::all(glm::lessThan(glm::abs(p), key.extents - kSurface));
    case ColliderShape::Sphere:
      return glm::length(p) < key.extents.x - kSurface;
    case ColliderShape::Capsule: {
      Vec3 off_axis = p;
      off_axis[key.axis] -= std::clamp(p[key.axis], -key.extents.y, key.extents.y);
      return glm::length(off_axis) < key.extents.x - kSurface;
    }
    case ColliderShape::Plane: {
      const Vec3 up = to_glm(place.getBasis() * btVector3(0, 1, 0));
      return p.y < -kSurface || glm::dot(up, dir) >= 0.0f;
    }
  }
  return false;
}

struct MaskedRay : btCollisionWorld::RayResultCallback {
  MaskedRay(const PhysicsImpl& world, LayerMask mask, Vec3 origin, Vec3 dir)
      : world(world), mask(mask), origin(origin), dir(dir) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return (static_cast<LayerMask>(object->getUserIndex2()) & mask) != 0;
  }

  // The collider hit, or nullptr if its layer is masked out.
  ColliderSlot* accept(const btCollisionWorld::LocalRayResult& r) const {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* slot = world.collider_of(r.m_collisionObject, index);
    if (!slot || !slot->collider) return nullptr;
    if ((layer_bit(slot->layer) & mask) == 0) return nullptr;
    if (starts_inside(*slot, origin, dir)) return nullptr;
    return slot;
  }

  const PhysicsImpl& world;
  LayerMask mask;
  Vec3 origin, dir;
};

struct Found {
  ColliderSlot* slot = nullptr;
  float fraction = 1.0f;
  Vec3 normal{0.0f};
};

Vec3 world_normal(const btCollisionWorld::LocalRayResult& r, bool in_world_space) {
  btVector3 n = in_world_space ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  Vec3 v = to_glm(n);
  float len = glm::length(v);
  return len > 0.0f ? v / len : v;
}

struct ClosestRay : MaskedRay {
  using MaskedRay::MaskedRay;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool in_world_space) override {
    ColliderSlot* slot = accept(r);
    if (!slot) return m_closestHitFraction;
    found = {slot, r.m_hitFraction, world_normal(r, in_world_space)};
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  Found found;
};

struct AllRay : MaskedRay {
  AllRay(const PhysicsImpl& world, LayerMask mask, Vec3 origin, Vec3 dir, std::vector<Found>& out)
      : MaskedRay(world, mask, origin, dir), out(out) {}
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool in_world_space) override {
    if (ColliderSlot* slot = accept(r)) {
      out.push_back({slot, r.m_hitFraction, world_normal(r, in_world_space)});
      m_collisionObject = r.m_collisionObject;
    }
    return m_closestHitFraction;  // keep going: every hit counts
  }
  std::vector<Found>& out;
};

// The ray as Bullet wants it: two end points. Returns false for a ray that cannot hit.
bool segment(const Ray& ray, float max_distance, Vec3& from, Vec3& dir, float& length) {
  float len = glm::length(ray.direction);
  if (!(len > 0.0f) || !std::isfinite(len)) return false;
  length = std::min(max_distance, Physics::kMaxRayDistance);
  if (!(length > 0.0f)) return false;
  from = ray.origin;
  dir = ray.direction / len;
  return true;
}

RaycastHit make_hit(const Found& f, Vec3 from, Vec3 dir, float length) {
  Collider* c = f.slot->collider;
  RaycastHit hit;
  hit.collider = c;
  hit.object = &c->object();
  hit.transform = &c->transform();
  hit.rigidbody = f.slot->body ? f.slot->body->rigidbody : nullptr;
  hit.distance = f.fraction * length;
  hit.point = from + dir * hit.distance;
  hit.normal = f.normal;
  return hit;
}

}  // namespace

std::optional<RaycastHit> PhysicsImpl::raycast(const Ray& ray, float max_distance, LayerMask mask) {
  Vec3 from, dir;
  float length;
  if (!segment(ray, max_distance, from, dir, length)) return std::nullopt;
  sync();
  ClosestRay cb(*this, mask, from, dir);
  world_.rayTest(to_bt(from), to_bt(from + dir * length), cb);
  if (!cb.found.slot) return std::nullopt;
  return make_hit(cb.found, from, dir, length);
}

void PhysicsImpl::raycast_all(const Ray& ray, float max_distance, LayerMask mask,
                              std::vector<RaycastHit>& out) {
  out.clear();
  Vec3 from, dir;
  float length;
  if (!segment(ray, max_distance, from, dir, length)) return;
  sync();
  thread_local std::vector<Found> found;
  found.clear();
  AllRay cb(*this, mask, from, dir, found);
  world_.rayTest(to_bt(from), to_bt(from + dir * length), cb);
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
  for (const Found& f : found) out.push_back(make_hit(f, from, dir, length));
}

}  // namespace mf::detail
