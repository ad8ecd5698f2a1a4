#include <algorithm>

#include "platform/backends/bullet/convert.h"
#include "platform/backends/bullet/physics_impl.h"
#include "platform/engine.h"
#include "platform/time.h"

namespace mf {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::PhysicsImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::simulate(float dt) { impl_->simulate(dt); }
std::int64_t PhysicsWorld::step_count() const { return impl_->step_count(); }

namespace Physics {
namespace {
detail::PhysicsImpl& impl() { return Engine::current().physics().impl(); }
}  // namespace

Vec3 gravity() { return impl().gravity(); }
void set_gravity(Vec3 g) { impl().set_gravity(g); }
void ignore_layer_collision(int a, int b, bool ignore) { impl().ignore_layer_collision(a, b, ignore); }
bool layer_collision_ignored(int a, int b) { return impl().layer_collision_ignored(a, b); }
void sync_transforms() { impl().sync(); }
std::optional<RaycastHit> raycast(const Ray& ray, float max_distance, LayerMask mask) {
  return impl().raycast(ray, max_distance, mask);
}
std::vector<RaycastHit> raycast_all(const Ray& ray, float max_distance, LayerMask mask) {
  std::vector<RaycastHit> out;
  impl().raycast_all(ray, max_distance, mask, out);
  return out;
}
void raycast_all(const Ray& ray, float max_distance, LayerMask mask, std::vector<RaycastHit>& out) {
  impl().raycast_all(ray, max_distance, mask, out);
}
}  // namespace Physics

namespace detail {

namespace {
constexpr int kMaxStepsPerCall = 5;
constexpr float kStepSlack = 1e-6f;  // a frame of exactly one step must not come out short
}  // namespace

PhysicsImpl::PhysicsImpl() {
  // By default a box meeting a plane or another box gets one new contact point per step, so a
  // crate landing flat is pushed up at one corner and tips; ask for whole contact faces at once.
  configuration_.setPlaneConvexMultipointIterations();
  configuration_.setConvexConvexMultipointIterations();
  collides_with_.fill(kAllLayers);
  world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  // Static shapes get their bounds refreshed when they move, not every step.
  world_.setForceUpdateAllAabbs(false);
  touch_points_.reserve(256);
  touching_.reserve(128);
  next_touching_.reserve(128);
  events_.reserve(64);
}

PhysicsImpl::~PhysicsImpl() {
  // Components that outlive the world keep working as plain data: unlink them, then take every
  // object out of Bullet before the world goes.
  for (auto& slot : colliders_) {
    if (slot->collider) PhysicsAccess::slot(*slot->collider) = nullptr;
    remove_from_world(*slot);
  }
  for (auto& body : bodies_) {
    if (body->rigidbody) PhysicsAccess::slot(*body->rigidbody) = nullptr;
    remove_from_world(*body);
  }
  colliders_.clear();
  bodies_.clear();
}

void PhysicsImpl::simulate(float dt) {
  constexpr float h = Time::kFixedDeltaTime;
  accumulator_ += std::max(dt, 0.0f);
  int steps = 0;
  while (accumulator_ + kStepSlack >= h && steps < kMaxStepsPerCall) {
    step();
    accumulator_ = std::max(accumulator_ - h, 0.0f);
    ++steps;
  }
  if (steps == kMaxStepsPerCall) accumulator_ = std::min(accumulator_, h);
}

void PhysicsImpl::step() {
  constexpr float h = Time::kFixedDeltaTime;
  sync();
  for (auto& body : bodies_) {
    body->velocity_before_step = to_glm(body->body->getLinearVelocity());
    body->was_active = body->in_world && body->body->isActive();
  }
  world_.stepSimulation(h, 0, h);
  ++steps_;
  write_back();
  gather_contacts();
  dispatch_contacts();
}

Vec3 PhysicsImpl::gravity() const { return to_glm(world_.getGravity()); }

void PhysicsImpl::set_gravity(Vec3 g) {
  world_.setGravity(to_bt(g));
  for (auto& body : bodies_)
    if (body->in_world && !body->settings.kinematic && body->settings.use_gravity) {
      body->body->setGravity(to_bt(g));
      body->body->activate(true);
    }
}

void PhysicsImpl::ignore_layer_collision(int a, int b, bool ignore) {
  a &= 31;
  b &= 31;
  if (ignore) {
    collides_with_[a] &= ~layer_bit(b);
    collides_with_[b] &= ~layer_bit(a);
  } else {
    collides_with_[a] |= layer_bit(b);
    collides_with_[b] |= layer_bit(a);
  }
  ++filter_generation_;
}

bool PhysicsImpl::layer_collision_ignored(int a, int b) const {
  return (collides_with_[a & 31] & layer_bit(b & 31)) == 0;
}

}  // namespace detail
}  // namespace mf
