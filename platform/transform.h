#pragma once
// Position, rotation and scale of an object relative to its parent.
//
// Axes: +x right, +y up, +z forward (left-handed, as most game editors use). Angles in Euler
// form are degrees, applied z, then x, then y. Distances are in world units (about a metre).

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace mf {

class GameObject;
class Transform;

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

// Rotation from Euler angles in degrees (z, then x, then y) and back.
Quat quat_from_euler(Vec3 degrees);
Vec3 euler_from_quat(Quat q);  // each angle in [0, 360)
// Rotation that looks along `forward` with `up` as close to up as possible.
Quat look_rotation(Vec3 forward, Vec3 up = kUp);
// Moves `from` towards `to` by at most `max_step`, never overshooting.
Vec3 move_towards(Vec3 from, Vec3 to, float max_step);

// Whether two values hold the same bits: what a cache keyed by a value must compare, where == would
// take 0 for -0 and never match a NaN.
template <class T>
  requires std::is_trivially_copyable_v<T>
bool same_bits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A transform's local position, rotation and scale as their exact bits: two equal places give
// the same local matrix bit for bit. What a chain of transforms works out is kept with the place
// of each link, compared instead of doing the products again.
class LocalPlace {
 public:
  LocalPlace() = default;
  explicit LocalPlace(const Transform& t);
  // Whether `t`'s local fields hold these bits now. Read in place, a word at a time: a copy made
  // to compare is read back in other widths than it was written, and waits on its own stores.
  bool same_as(const Transform& t) const;

 private:
  Vec3 position_{0.0f};
  Quat rotation_{0.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale_{0.0f};
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& object() const { return owner_; }

  // Local values, relative to the parent (or the world for a root).
  Vec3 local_position{0.0f};
  Quat local_rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 local_scale{1.0f};

  Vec3 position() const;
  void set_position(Vec3 world);
  Quat rotation() const;
  void set_rotation(Quat world);
  Vec3 euler_angles() const { return euler_from_quat(rotation()); }
  void set_euler_angles(Vec3 degrees) { set_rotation(quat_from_euler(degrees)); }
  Vec3 local_euler_angles() const { return euler_from_quat(local_rotation); }
  void set_local_euler_angles(Vec3 degrees) { local_rotation = quat_from_euler(degrees); }
  Vec3 lossy_scale() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 right() const { return rotation() * kRight; }

  // Turns so that forward points at `target` (world point).
  void look_at(Vec3 target, Vec3 world_up = kUp);
  void translate(Vec3 world_delta) { set_position(position() + world_delta); }
  void rotate(Vec3 degrees) { local_rotation = local_rotation * quat_from_euler(degrees); }

  Mat4 local_matrix() const;
  Mat4 local_to_world() const;
  Mat4 world_to_local() const;  // the inverse of local_to_world()
  Vec3 transform_point(Vec3 local) const;
  Vec3 inverse_transform_point(Vec3 world) const;
  Vec3 transform_direction(Vec3 local) const { return rotation() * local; }

  // What set_position and set_rotation work out of the parent, for several children of one
  // parent to share while it keeps still (the crowd's agents under their army's root): placed
  // with it, a child gets the same bits as from the plain forms.
  struct ParentSide {
    const Transform* parent = nullptr;  // null: a root, placed in the world as it is
    Mat4 world_to_local{1.0f};
    Quat inverse_rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  static ParentSide parent_side(const Transform* parent);
  void set_position(Vec3 world, const ParentSide& side);
  void set_rotation(Quat world, const ParentSide& side);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Re-parents; with `keep_world` the world position and rotation are kept.
  void set_parent(Transform* parent, bool keep_world = true);
  int child_count() const;
  Transform& child(int index) const;
  // Finds a descendant by a "/"-separated path of names ("Canvas/winpanel").
  Transform* find(std::string_view path) const;

 private:
  friend class GameObject;
  friend class Scene;
  // What was last worked out of this transform's chain, and the places it came from: asked again
  // while no place up to the root changed, a kept answer is the same bits as a fresh one. Any
  // local field may be written directly, so every question compares the places first.
  struct Kept {
    std::uint64_t stamp = 0;         // new for every record; 0: none yet
    std::uint64_t parent_stamp = 0;  // the parent's record's, when made
    LocalPlace place;                // this transform's, when made
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool has_world = false;
    bool has_inverse = false;
    bool has_rotation = false;
    alignas(16) Mat4 world{1.0f};  // at 128 bytes, after all the check reads
    Mat4 inverse{1.0f};
  };
  bool unchanged() const;  // whether the record stands for the chain as it is
  void refresh() const;    // makes it stand, anew if it did not
  const Mat4& kept_world() const;
  void work_out_world() const;  // the long way, kept with a record that stands

  // Every question checks the whole chain above, so what the check of a link reads lies together
  // in the transform's first 128 bytes: the local fields above, the parent, the record's stamps,
  // its place and its rotation. The kept matrices follow. (Aligning the transform to cache lines
  // gained nothing measurable and made every object an aligned allocation, slower to make.)
  Transform* parent_ = nullptr;  // the one link of the hierarchy upwards; the parent object's too
  mutable Kept kept_;
  GameObject& owner_;
};

inline LocalPlace::LocalPlace(const Transform& t)
    : position_(t.local_position), rotation_(t.local_rotation), scale_(t.local_scale) {}

namespace detail {
// The bits of two values of 12 or 16 bytes xor'd and folded into one word: zero when they are
// the same bits.
template <class T>
  requires std::is_trivially_copyable_v<T> && (sizeof(T) == 12 || sizeof(T) == 16)
std::uint64_t bits_difference(const T& a, const T& b) {
  const auto* pa = reinterpret_cast<const unsigned char*>(&a);
  const auto* pb = reinterpret_cast<const unsigned char*>(&b);
  std::uint64_t a0, b0;
  std::memcpy(&a0, pa, 8);
  std::memcpy(&b0, pb, 8);
  if constexpr (sizeof(T) == 16) {
    std::uint64_t a1, b1;
    std::memcpy(&a1, pa + 8, 8);
    std::memcpy(&b1, pb + 8, 8);
    return (a0 ^ b0) | (a1 ^ b1);
  } else {
    std::uint32_t a1, b1;
    std::memcpy(&a1, pa + 8, 4);
    std::memcpy(&b1, pb + 8, 4);
    return (a0 ^ b0) | (a1 ^ b1);
  }
}
}  // namespace detail

inline bool LocalPlace::same_as(const Transform& t) const {
  return (detail::bits_difference(position_, t.local_position) | detail::bits_difference(rotation_, t.local_rotation) |
          detail::bits_difference(scale_, t.local_scale)) == 0;
}

}  // namespace mf
