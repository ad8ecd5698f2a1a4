#pragma once
// Building Bullet shapes from collider components.

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/physics.h"

namespace mf::detail {

// The world-scaled dimensions a shape is built from. A shape is rebuilt when its key changes.
struct ShapeKey {
  ColliderShape kind = ColliderShape::Box;
  Vec3 extents{0.0f};  // box: half extents; sphere: (radius, 0, 0); capsule: (radius, half length, 0)
  int axis = 1;        // capsule
  Vec3 center{0.0f};   // the collider's centre field, in the object's space
  bool operator==(const ShapeKey&) const = default;
};

ShapeKey shape_key(const Collider& collider, Vec3 world_scale);
std::unique_ptr<btCollisionShape> make_shape(const ShapeKey& key);
float shape_volume(const ShapeKey& key);

// Absolute scale along each of the matrix's axes.
Vec3 scale_of(const Mat4& m);
// Rotation of the matrix with its scale removed.
Quat rotation_of(const Mat4& m, Vec3 scale);
// World position of the collider's centre.
Vec3 center_of(const Mat4& m, const ShapeKey& key);

}  // namespace mf::detail
