#include "platform/transform.h"

#include <algorithm>
#include <array>
#include <atomic>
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

Mat4 Transform::local_matrix() const {
  // Translation times rotation times scale, written out: the same values without a full product.
  const glm::mat3 r = glm::mat3_cast(local_rotation);
  return Mat4(Vec4(r[0] * local_scale.x, 0.0f), Vec4(r[1] * local_scale.y, 0.0f), Vec4(r[2] * local_scale.z, 0.0f),
              Vec4(local_position, 1.0f));
}

namespace {
std::uint64_t new_stamp() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace

// A record stands while this place is the one it was made with and the parent's record is the
// one it was made under, all the way up. A record is made anew, with a new stamp, whenever
// anything up the chain changed, the parent's record first, so comparing one stamp stands for
// comparing every place above; stamps are never given twice, so a new object made where another
// was never passes for it, and a new parent drops the record (set_parent).
bool Transform::unchanged() const {
  for (const Transform* t = this;;) {
    if (t->kept_.stamp == 0 || !t->kept_.place.same_as(*t)) return false;
    const Transform* parent = t->parent_;
    if (!parent) return true;
    if (parent->kept_.stamp != t->kept_.parent_stamp) return false;
    t = parent;
  }
}

void Transform::refresh() const {
  if (unchanged()) return;
  std::uint64_t parent_stamp = 0;
  if (parent_) {
    parent_->refresh();
    parent_stamp = parent_->kept_.stamp;
  }
  kept_.place = LocalPlace(*this);
  kept_.stamp = new_stamp();
  kept_.parent_stamp = parent_stamp;
  kept_.has_world = kept_.has_inverse = kept_.has_rotation = false;
}

// Most of a frame's questions are about parents that keep still (an army's root, a cell's
// holder) while their children move, and the physics asks again of what the game just asked.
const Mat4& Transform::kept_world() const {
  refresh();
  if (!kept_.has_world) work_out_world();
  return kept_.world;
}

void Transform::work_out_world() const {
  Mat4 m = local_matrix();
  for (const Transform* p = parent_; p; p = p->parent_) m = p->local_matrix() * m;
  kept_.world = m;
  kept_.has_world = true;
}

Mat4 Transform::local_to_world() const { return kept_world(); }

// Every agent is moved each frame, and each one's parent matrix is inverted for it: the crowd's
// agents under their army's root share one, a board's units each have their cell's.
Mat4 Transform::world_to_local() const {
  const Mat4& world = kept_world();
  if (!kept_.has_inverse) {
    kept_.inverse = glm::inverse(world);
    kept_.has_inverse = true;
  }
  return kept_.inverse;
}

Vec3 Transform::position() const {
  if (!parent_) return local_position;
  return Vec3(parent_->kept_world() * Vec4(local_position, 1.0f));
}

namespace {
Vec3 to_local(const Mat4& world_to_parent, Vec3 world) { return Vec3(world_to_parent * Vec4(world, 1.0f)); }
Quat to_local(Quat inverse_parent_rotation, Quat world) { return glm::normalize(inverse_parent_rotation * world); }
}  // namespace

void Transform::set_position(Vec3 world) {
  if (!parent_) {
    local_position = world;
    return;
  }
  local_position = to_local(parent_->world_to_local(), world);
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

// Rotations are mostly asked of what has just moved (an agent after its placing, a warrior
// turning): those are worked out without a record, and only a still transform keeps its answer.
Quat Transform::rotation() const {
  if (!parent_) return local_rotation;
  const bool still = unchanged();
  if (still && kept_.has_rotation) return kept_.rotation;
  Quat q = local_rotation;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->local_rotation * q;
  if (still) {
    kept_.rotation = q;
    kept_.has_rotation = true;
  }
  return q;
}

void Transform::set_rotation(Quat world) {
  if (!parent_) {
    local_rotation = world;
    return;
  }
  local_rotation = to_local(glm::inverse(parent_->rotation()), world);
}

Vec3 Transform::lossy_scale() const {
  Vec3 s = local_scale;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->local_scale;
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
  if (new_parent == parent_) return;
  for (const Transform* p = new_parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossy_scale();
  bool was_active = me.active_hierarchy_;

  auto& old_list = parent_ ? parent_->owner_.children_ : me.scene_->roots_;
  old_list.erase(std::remove(old_list.begin(), old_list.end(), &me), old_list.end());
  parent_ = new_parent;
  kept_.stamp = 0;
  if (new_parent) {
    new_parent->owner_.children_.push_back(&me);
  } else {
    me.scene_->roots_.push_back(&me);
  }
  if (keep_world) {
    set_position(wp);
    set_rotation(wr);
    Vec3 ps = new_parent ? new_parent->lossy_scale() : Vec3(1.0f);
    local_scale = Vec3(ws.x / (ps.x != 0 ? ps.x : 1), ws.y / (ps.y != 0 ? ps.y : 1), ws.z / (ps.z != 0 ? ps.z : 1));
  }
  bool now = me.active_self_ && (new_parent ? new_parent->owner_.active_hierarchy_ : true);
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
