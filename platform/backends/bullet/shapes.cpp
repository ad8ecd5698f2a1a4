/*
 * Turns a collider component and its world scale into a Bullet shape in two steps. shape_key
 * reduces the component to plain dimensions, and make_shape and shape_volume work from that key
 * alone, so equal keys mean an existing shape can be kept. The matrix helpers split an object's
 * transform into scale, rotation and centre: the scale is baked into the shape's dimensions, while
 * Bullet gets a pure rotation and position.
 */
#include "platform/backends/bullet/shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/bullet/convert.h"

namespace mf::detail {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kMinExtent = 1e-4f;
// Bullet keeps a collision margin inside convex shapes; thin boxes need a thinner one.
constexpr float kDefaultMargin = 0.04f;
}  // namespace

ShapeKey shape_key(const Collider& collider, Vec3 s) {
  ShapeKey key;
  key.kind = collider.shape();
  switch (collider.shape()) {
    case ColliderShape::Box: {
      auto& box = static_cast<const BoxCollider&>(collider);
      // Half extents in world units: a size of 2 at scale 3 gives 3. The lower limit keeps a flat
      // or zero-sized box from becoming degenerate.
      key.extents = glm::max(glm::abs(box.size) * s * 0.5f, Vec3(kMinExtent));
      key.center = box.center;
      break;
    }
    case ColliderShape::Sphere: {
      auto& sphere = static_cast<const SphereCollider&>(collider);
      // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 at scale (1, 3,
      // 2) gives 1.5.
      key.extents.x = std::max(std::abs(sphere.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
      key.center = sphere.center;
      break;
    }
    case ColliderShape::Capsule: {
      auto& capsule = static_cast<const CapsuleCollider&>(collider);
      int axis = std::clamp(capsule.direction, 0, 2);
      float along = s[axis];
      // The two axes other than the capsule's own; the modulo wraps, so axis 1 looks at 2 and 0.
      float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      float radius = std::max(std::abs(capsule.radius) * across, kMinExtent);
      float length = std::abs(capsule.height) * along;
      // The height includes both caps. Radius 0.5 and height 2 at scale (1, 2, 1) along Y give a
      // length of 4 and a half length of 2 - 0.5 = 1.5. A height below the diameter gives 0, which
      // leaves a sphere.
      key.extents = Vec3(radius, std::max(length * 0.5f - radius, 0.0f), 0.0f);
      key.axis = axis;
      key.center = capsule.center;
      break;
    }
    case ColliderShape::Plane:
      break;
  }
  return key;
}

std::unique_ptr<btCollisionShape> make_shape(const ShapeKey& key) {
  switch (key.kind) {
    case ColliderShape::Box: {
      auto box = std::make_unique<btBoxShape>(to_bt(key.extents));
      float smallest = std::min({key.extents.x, key.extents.y, key.extents.z});
      // Below 0.16 the margin shrinks to a quarter of the smallest half extent, so 0.1 gets 0.025.
      // At 0.16 the quarter equals the default of 0.04, so there is no jump.
      if (smallest < kDefaultMargin * 4.0f) box->setMargin(smallest * 0.25f);
      return box;
    }
    case ColliderShape::Sphere:
      return std::make_unique<btSphereShape>(key.extents.x);
    case ColliderShape::Capsule: {
      // Bullet's capsule height is the distance between the cap centres, without the caps, hence
      // twice the half length.
      float r = key.extents.x, h = key.extents.y * 2.0f;
      if (key.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (key.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
    case ColliderShape::Plane:
      return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
  }
  return nullptr;
}

float shape_volume(const ShapeKey& key) {
  switch (key.kind) {
    case ColliderShape::Box:
      return 8.0f * key.extents.x * key.extents.y * key.extents.z;
    case ColliderShape::Sphere:
      return 4.0f / 3.0f * kPi * key.extents.x * key.extents.x * key.extents.x;
    case ColliderShape::Capsule: {
      float r = key.extents.x;
      // A cylinder between the cap centres plus two half spheres, which make one whole sphere.
      return kPi * r * r * (2.0f * key.extents.y) + 4.0f / 3.0f * kPi * r * r * r;
    }
    case ColliderShape::Plane:
      return 0.0f;
  }
  return 0.0f;
}

Vec3 scale_of(const Mat4& m) {
  // Column lengths are positive, so a mirrored axis loses its sign here; rotation_of deals with it
  // through the determinant.
  return Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
}

Quat rotation_of(const Mat4& m, Vec3 s) {
  auto axis = [&](int i) {
    // An axis scaled to nothing has no direction left, so the matching unit axis stands in and the
    // division by zero is avoided.
    return s[i] > 1e-12f ? Vec3(m[i]) / s[i] : Vec3(i == 0, i == 1, i == 2);
  };
  glm::mat3 r(axis(0), axis(1), axis(2));
  // A mirrored object (negative scale) keeps the rotation of its unmirrored twin.
  if (glm::determinant(r) < 0.0f) r[0] = -r[0];
  return glm::normalize(glm::quat_cast(r));
}

Vec3 center_of(const Mat4& m, const ShapeKey& key) {
  if (key.kind == ColliderShape::Plane) return Vec3(m[3]);
  return Vec3(m * Vec4(key.center, 1.0f));
}

}  // namespace mf::detail
