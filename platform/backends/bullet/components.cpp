// The collider and rigid body components: joining the world, and the body's controls.

#include "platform/backends/bullet/convert.h"
#include "platform/backends/bullet/physics_impl.h"
#include "platform/engine.h"

namespace mf {

namespace {
// Null when no Engine exists, in which case an enabled component simply stays unregistered, with a
// null slot_.
detail::PhysicsImpl* world() { return Engine::exists() ? &Engine::current().physics().impl() : nullptr; }
}  // namespace

// Removal goes through the slot's own owner rather than world(), so it reaches the world that
// registered the collider whatever engine is current. That world nulls slot_ in its destructor,
// which lets a collider outlive it.
Collider::~Collider() {
  if (slot_) slot_->owner->remove(*this);
}
void Collider::on_enable() {
  if (auto* w = world()) w->add(*this);
}
void Collider::on_disable() {
  if (slot_) slot_->owner->remove(*this);
}
void Collider::on_destroy() {
  if (slot_) slot_->owner->remove(*this);
}

// A plane reports no body even when a parent object has one; an unregistered collider reports none
// either.
Rigidbody* Collider::attached_rigidbody() const {
  if (!slot_ || shape_ == ColliderShape::Plane) return nullptr;
  detail::BodySlot* body = detail::PhysicsImpl::owner_body(*this);
  return body ? body->rigidbody : nullptr;
}

Rigidbody::~Rigidbody() {
  if (slot_) slot_->owner->remove(*this);
}
void Rigidbody::on_enable() {
  if (auto* w = world()) w->add(*this);
}
void Rigidbody::on_disable() {
  if (slot_) slot_->owner->remove(*this);
}
void Rigidbody::on_destroy() {
  if (slot_) slot_->owner->remove(*this);
}

Vec3 Rigidbody::velocity() const {
  return slot_ ? detail::to_glm(slot_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::set_velocity(Vec3 v) {
  if (!slot_) {
    velocity_ = v;
    return;
  }
  // Frozen axes hold even before the settings reach Bullet.
  slot_->body->setLinearVelocity(detail::to_bt(v) * detail::linear_factor(detail::settings_of(*this)));
  // A zero velocity leaves the activation state alone, so stopping a sleeping body does not wake
  // it.
  if (v != Vec3(0.0f)) slot_->body->activate(true);
}

Vec3 Rigidbody::angular_velocity() const {
  return slot_ ? detail::to_glm(slot_->body->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(Vec3 v) {
  if (!slot_) {
    angular_velocity_ = v;
    return;
  }
  slot_->body->setAngularVelocity(detail::to_bt(v) * detail::angular_factor(detail::settings_of(*this)));
  if (v != Vec3(0.0f)) slot_->body->activate(true);
}

void Rigidbody::add_force(Vec3 f, ForceMode mode) {
  // Keeps the division below finite when mass is zero or negative.
  const float m = mass > 0.0f ? mass : 1e-4f;
  if (!slot_) {
    // Without a Bullet body there is no step to integrate over, so Force and Acceleration are
    // dropped. An impulse of 10 on mass 2 adds 5 to the stored velocity.
    if (mode == ForceMode::Impulse) velocity_ += f / m;
    if (mode == ForceMode::VelocityChange) velocity_ += f;
    return;
  }
  btRigidBody& bt = *slot_->body;
  switch (mode) {
    case ForceMode::Force: bt.applyCentralForce(detail::to_bt(f)); break;
    // Bullet divides by the mass last applied to the body, so the factor cancels out: 3 on mass 2
    // becomes force 6, which accelerates by 3 again.
    case ForceMode::Acceleration: bt.applyCentralForce(detail::to_bt(f * m)); break;
    case ForceMode::Impulse: bt.applyCentralImpulse(detail::to_bt(f)); break;
    case ForceMode::VelocityChange:
      bt.setLinearVelocity(bt.getLinearVelocity() +
                           detail::to_bt(f) * detail::linear_factor(detail::settings_of(*this)));
      break;
  }
  bt.activate(true);
}

void Rigidbody::add_torque(Vec3 t, ForceMode mode) {
  if (!slot_) {
    // An impulse would need the inertia, which only the Bullet body has, so just the mass-free
    // change is stored.
    if (mode == ForceMode::VelocityChange) angular_velocity_ += t;
    return;
  }
  btRigidBody& bt = *slot_->body;
  const btVector3 v = detail::to_bt(t);
  // Modes that ignore mass go through the inertia: torque = I * angular acceleration.
  auto inertia_times = [&](const btVector3& a) {
    // A body that cannot turn has a zero inverse inertia, which has no inverse; it gets no torque.
    // With 0.5 on the diagonal, an angular acceleration of 3 becomes a torque of 6.
    const btMatrix3x3& inv = bt.getInvInertiaTensorWorld();
    return inv.determinant() != 0 ? inv.inverse() * a : btVector3(0, 0, 0);
  };
  switch (mode) {
    case ForceMode::Force: bt.applyTorque(v); break;
    case ForceMode::Acceleration: bt.applyTorque(inertia_times(v)); break;
    case ForceMode::Impulse: bt.applyTorqueImpulse(v); break;
    case ForceMode::VelocityChange:
      bt.setAngularVelocity(bt.getAngularVelocity() + v * detail::angular_factor(detail::settings_of(*this)));
      break;
  }
  bt.activate(true);
}

void Rigidbody::add_force_at_position(Vec3 f, Vec3 point, ForceMode mode) {
  if (!slot_) {
    add_force(f, mode);
    return;
  }
  btRigidBody& bt = *slot_->body;
  const float m = mass > 0.0f ? mass : 1e-4f;
  // Bullet expects the offset from the centre of mass in world axes, not the world point itself.
  const btVector3 arm = detail::to_bt(point) - bt.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: bt.applyForce(detail::to_bt(f), arm); break;
    case ForceMode::Acceleration: bt.applyForce(detail::to_bt(f * m), arm); break;
    case ForceMode::Impulse: bt.applyImpulse(detail::to_bt(f), arm); break;
    // Scaling by mass makes the linear change equal f, while the arm still adds spin.
    case ForceMode::VelocityChange: bt.applyImpulse(detail::to_bt(f * m), arm); break;
  }
  bt.activate(true);
}

void Rigidbody::sleep() {
  if (!slot_) {
    sleeping_ = true;
    velocity_ = angular_velocity_ = Vec3(0.0f);
    return;
  }
  btRigidBody& bt = *slot_->body;
  // Kinematic bodies keep their velocities and activation state.
  if (bt.isKinematicObject()) return;
  bt.setLinearVelocity(btVector3(0, 0, 0));
  bt.setAngularVelocity(btVector3(0, 0, 0));
  bt.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wake_up() {
  if (!slot_) {
    sleeping_ = false;
    return;
  }
  slot_->body->activate(true);
}

// A body that Bullet merely wants to deactivate still counts as awake.
bool Rigidbody::is_sleeping() const {
  return slot_ ? slot_->body->getActivationState() == ISLAND_SLEEPING : sleeping_;
}

// Only the transform moves here; the Bullet body follows at the next sync, which each step and ray
// cast runs first.
void Rigidbody::move_position(Vec3 p) {
  transform().set_position(p);
  wake_up();
}

void Rigidbody::move_rotation(Quat q) {
  transform().set_rotation(q);
  wake_up();
}

// Falls back to the object's origin when unregistered, and lags behind a moved transform until the
// next sync.
Vec3 Rigidbody::world_center_of_mass() const {
  return slot_ ? detail::to_glm(slot_->body->getCenterOfMassPosition()) : transform().position();
}

}  // namespace mf
