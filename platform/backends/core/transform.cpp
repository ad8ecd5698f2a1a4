#include "platform/transform.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/backends/core/engine_state.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace mf {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;

float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f - 1e-4f) r = 0;
  return r;
}
}  // namespace

Quat quat_from_euler(Vec3 d) {
  Quat qy = glm::angleAxis(d.y * kDeg, kUp);
  Quat qx = glm::angleAxis(d.x * kDeg, kRight);
  Quat qz = glm::angleAxis(d.z * kDeg, kForward);
  return qy * qx * qz;
}

Vec3 euler_from_quat(Quat q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto r = [&](int row, int col) { return m[col][row]; };
  float sx = std::clamp(-r(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(r(0, 2), r(2, 2));
    z = std::atan2(r(1, 0), r(1, 1));
  } else {
    y = std::atan2(-r(2, 0), r(0, 0));
    z = 0;
  }
  return {wrap360(x / kDeg), wrap360(y / kDeg), wrap360(z / kDeg)};
}

Quat look_rotation(Vec3 forward, Vec3 up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  Vec3 z = forward / len;
  Vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) x = glm::cross(std::abs(z.y) < 0.99f ? kUp : kForward, z);
  x = glm::normalize(x);
  Vec3 y = glm::cross(z, x);
  return glm::quat_cast(glm::mat3(x, y, z));
}

Vec3 move_towards(Vec3 from, Vec3 to, float max_step) {
  Vec3 d = to - from;
  float dist = glm::length(d);
  if (dist <= max_step || dist < 1e-9f) return to;
  return from + d / dist * max_step;
}

Transform* Transform::parent() const {
  return owner_.parent_ ? &owner_.parent_->transform_ : nullptr;
}

Mat4 Transform::local_matrix() const {
  // Translation times rotation times scale, written out: the same values without a full product.
  const glm::mat3 r = glm::mat3_cast(local_rotation);
  return Mat4(Vec4(r[0] * local_scale.x, 0.0f), Vec4(r[1] * local_scale.y, 0.0f), Vec4(r[2] * local_scale.z, 0.0f),
              Vec4(local_position, 1.0f));
}

namespace {
// World matrices as last worked out, with everything each was worked out from: the place of
// every transform from the one asked about up to its root. The same places give the same matrix
// bit for bit, and comparing them costs a fraction of the products; most of a frame's questions
// are about parents that keep still (an army's root, a cell's holder) while their children move.
class KeptWorlds {
 public:
  static constexpr std::size_t kMostDepth = 8;
  struct Entry {
    const GameObject* owner = nullptr;  // null: nothing kept
    std::size_t depth = 0;
    std::array<const GameObject*, kMostDepth> objects{};
    std::array<LocalPlace, kMostDepth> places{};
    Mat4 world{0.0f};
  };

  static Entry& slot(const GameObject& o) {
    thread_local std::vector<Entry> kept(kEntries);
    const auto address = reinterpret_cast<std::uintptr_t>(&o);
    return kept[((address >> 5) ^ (address >> 13)) & (kEntries - 1)];
  }

  static bool holds(const Entry& e, const GameObject& owner) {
    if (e.owner != &owner) return false;
    const GameObject* o = &owner;
    for (std::size_t i = 0; i < e.depth; ++i, o = o->parent())
      if (o != e.objects[i] || !(LocalPlace(o->transform()) == e.places[i])) return false;
    return o == nullptr;
  }

  static void keep(Entry& e, const GameObject& owner, const Mat4& world) {
    e.owner = nullptr;
    e.depth = 0;
    const GameObject* o = &owner;
    for (; o && e.depth < kMostDepth; o = o->parent()) {
      e.objects[e.depth] = o;
      e.places[e.depth++] = LocalPlace(o->transform());
    }
    if (o) return;  // deeper than kept: worked out every time
    e.owner = &owner;
    e.world = world;
  }

 private:
  static constexpr std::size_t kEntries = 512;  // a power of two
};
}  // namespace

Mat4 Transform::local_to_world() const {
  if (!owner_.parent_) return local_matrix();
  KeptWorlds::Entry& kept = KeptWorlds::slot(owner_);
  if (KeptWorlds::holds(kept, owner_)) return kept.world;
  Mat4 m = local_matrix();
  for (GameObject* p = owner_.parent_; p; p = p->parent_) m = p->transform_.local_matrix() * m;
  KeptWorlds::keep(kept, owner_, m);
  return m;
}

// Every agent is moved each frame, and each one's parent matrix is inverted for it: the
// crowd's agents under their army's root share one, a board's units each have their cell's.
// Inverses are kept by the transform and the matrix's exact bits.
Mat4 Transform::world_to_local() const {
  struct Kept {
    const Transform* owner = nullptr;
    Mat4 world{0.0f};
    Mat4 inverse{0.0f};
  };
  thread_local std::array<Kept, 64> kept;
  const Mat4 world = local_to_world();
  const auto address = reinterpret_cast<std::uintptr_t>(this);
  Kept& k = kept[((address >> 4) ^ (address >> 10)) & (kept.size() - 1)];
  if (k.owner == this && same_bits(k.world, world)) return k.inverse;
  k = {this, world, glm::inverse(world)};
  return k.inverse;
}

Vec3 Transform::position() const {
  if (!owner_.parent_) return local_position;
  return Vec3(owner_.parent_->transform_.local_to_world() * Vec4(local_position, 1.0f));
}

namespace {
Vec3 to_local(const Mat4& world_to_parent, Vec3 world) { return Vec3(world_to_parent * Vec4(world, 1.0f)); }
Quat to_local(Quat inverse_parent_rotation, Quat world) { return glm::normalize(inverse_parent_rotation * world); }
}  // namespace

void Transform::set_position(Vec3 world) {
  if (!owner_.parent_) {
    local_position = world;
    return;
  }
  local_position = to_local(owner_.parent_->transform_.world_to_local(), world);
}

Transform::ParentSide Transform::parent_side(const Transform* parent) {
  if (!parent) return {};
  return {parent, parent->world_to_local(), glm::inverse(parent->rotation())};
}

void Transform::set_position(Vec3 world, const ParentSide& side) {
  assert(side.parent == parent());
  local_position = side.parent ? to_local(side.world_to_local, world) : world;
}

void Transform::set_rotation(Quat world, const ParentSide& side) {
  assert(side.parent == parent());
  local_rotation = side.parent ? to_local(side.inverse_rotation, world) : world;
}

Quat Transform::rotation() const {
  Quat q = local_rotation;
  for (GameObject* p = owner_.parent_; p; p = p->parent_) q = p->transform_.local_rotation * q;
  return q;
}

void Transform::set_rotation(Quat world) {
  if (!owner_.parent_) {
    local_rotation = world;
    return;
  }
  local_rotation = to_local(glm::inverse(owner_.parent_->transform_.rotation()), world);
}

Vec3 Transform::lossy_scale() const {
  Vec3 s = local_scale;
  for (GameObject* p = owner_.parent_; p; p = p->parent_) s *= p->transform_.local_scale;
  return s;
}

void Transform::look_at(Vec3 target, Vec3 world_up) {
  Vec3 d = target - position();
  if (glm::length(d) < 1e-6f) return;
  set_rotation(look_rotation(d, world_up));
}

Vec3 Transform::transform_point(Vec3 local) const { return Vec3(local_to_world() * Vec4(local, 1.0f)); }

Vec3 Transform::inverse_transform_point(Vec3 world) const { return Vec3(world_to_local() * Vec4(world, 1.0f)); }

void Transform::set_parent(Transform* new_parent, bool keep_world) {
  GameObject& me = owner_;
  GameObject* np = new_parent ? &new_parent->owner_ : nullptr;
  if (np == me.parent_) return;
  for (GameObject* p = np; p; p = p->parent_)
    if (p == &me) return;  // would make a cycle
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossy_scale();
  bool was_active = me.active_hierarchy_;

  auto& old_list = me.parent_ ? me.parent_->children_ : me.scene_->roots_;
  old_list.erase(std::remove(old_list.begin(), old_list.end(), &me), old_list.end());
  me.parent_ = np;
  if (np) {
    np->children_.push_back(&me);
  } else {
    me.scene_->roots_.push_back(&me);
  }
  if (keep_world) {
    set_position(wp);
    set_rotation(wr);
    Vec3 ps = np ? np->transform_.lossy_scale() : Vec3(1.0f);
    local_scale = Vec3(ws.x / (ps.x != 0 ? ps.x : 1), ws.y / (ps.y != 0 ? ps.y : 1), ws.z / (ps.z != 0 ? ps.z : 1));
  }
  bool now = me.active_self_ && (np ? np->active_hierarchy_ : true);
  if (was_active != now) {
    if (now)
      core::Lifecycle::activate_subtree(me);
    else
      core::Lifecycle::deactivate_subtree(me);
  }
}

int Transform::child_count() const { return static_cast<int>(owner_.children_.size()); }

Transform& Transform::child(int index) const { return owner_.children_.at(static_cast<std::size_t>(index))->transform_; }

Transform* Transform::find(std::string_view path) const {
  const GameObject* cur = &owner_;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* c : cur->children_)
      if (c->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(&cur->transform_);
}

}  // namespace mf
