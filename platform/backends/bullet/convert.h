/*
 * Inline overloads copy vectors, quaternions and placements component by component, with no change
 * of units or axes.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's.

#include <btBulletDynamicsCommon.h>

#include "platform/transform.h"

namespace mf::detail {

inline btVector3 to_bt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion to_bt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform to_bt(Vec3 position, Quat rotation) {
  return btTransform(to_bt(rotation), to_bt(position));
}
inline Vec3 to_glm(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
// Quat's constructor takes w first, whereas btQuaternion takes it last.
inline Quat to_glm(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace mf::detail
