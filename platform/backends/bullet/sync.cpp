// Keeping Bullet's objects in step with the components: shapes, transforms, body settings, and
// writing simulated bodies back to their transforms.

#include <algorithm>
#include <cmath>

#include "platform/backends/bullet/convert.h"
#include "platform/backends/bullet/physics_impl.h"
#include "platform/time.h"

namespace mf::detail {

namespace {

// Bodies fall asleep after resting this still for Bullet's deactivation time (2 s).
constexpr float kSleepLinearSpeed = 0.15f;   // units per second
constexpr float kSleepAngularSpeed = 0.2f;   // radians per second
// Children of a body closer than this to where they were placed are not re-placed.
constexpr float kPlacementTolerance = 1e-4f;

// Bullet scales velocity by (1 - damping)^dt; drag means losing drag * dt of it per step.
float damping_of(float drag) {
  if (drag <= 0.0f) return 0.0f;
  constexpr float h = Time::kFixedDeltaTime;
  float kept = std::pow(1.0f + drag * h, -1.0f / h);
  return std::clamp(1.0f - kept, 0.0f, 1.0f);
}

bool near(Vec3 a, Vec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(kPlacementTolerance))); }
// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
bool near(Quat a, Quat b) { return std::abs(glm::dot(a, b)) >= 1.0f - kPlacementTolerance * kPlacementTolerance; }

// The caller takes ownership of the returned object. The user pointer leads back to the slot, so
// the object must not outlive it. Placement and trigger are read once, here; when either changes,
// reassign throws the object away and a new one is made.
btCollisionObject* new_standalone(ColliderSlot& slot) {
  auto* object = new btCollisionObject();
  object->setUserPointer(&slot);
  object->setUserIndex(kTagCollider);
  int flags = slot.placement == Placement::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                      : btCollisionObject::CF_STATIC_OBJECT;
  if (slot.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // Static shapes sleep so that Bullet never pairs two of them; a trigger that rides on a body
  // stays awake to meet static colliders.
  object->forceActivationState(slot.placement == Placement::Kinematic ? DISABLE_DEACTIVATION
                                                                      : ISLAND_SLEEPING);
  return object;
}

}  // namespace

// Takes a snapshot that can be compared with the one last applied, which is how sync_body finds
// out that a setting changed.
BodySettings settings_of(const Rigidbody& rb) {
  BodySettings s;
  s.mass = rb.mass;
  s.use_gravity = rb.use_gravity;
  s.kinematic = rb.is_kinematic;
  s.drag = rb.drag;
  s.angular_drag = rb.angular_drag;
  s.freeze_rotation = rb.freeze_rotation;
  s.freeze_rotation_axes = rb.freeze_rotation_axes;
  s.freeze_position_axes = rb.freeze_position_axes;
  s.continuous = rb.continuous;
  s.layer = rb.object().layer & 31;
  return s;
}

btVector3 linear_factor(const BodySettings& s) {
  const glm::bvec3& f = s.freeze_position_axes;
  return btVector3(f.x ? 0 : 1, f.y ? 0 : 1, f.z ? 0 : 1);
}

// freeze_rotation wins over the axis flags. Otherwise a frozen axis gets factor 0 and a free one
// 1.
btVector3 angular_factor(const BodySettings& s) {
  if (s.freeze_rotation) return btVector3(0, 0, 0);
  const glm::bvec3& f = s.freeze_rotation_axes;
  return btVector3(f.x ? 0 : 1, f.y ? 0 : 1, f.z ? 0 : 1);
}

// Brings Bullet up to date in a fixed order. The placements are settled first, because the later
// steps rely on them, then the bodies are synced parents first, and last the colliders that have
// objects of their own. Compound children are handled by their body.
void PhysicsImpl::sync() {
  // is_trigger is a plain field that can change without notice, so it is compared here on each
  // sync.
  for (auto& slot : colliders_)
    if (slot->collider->is_trigger != slot->trigger) structure_dirty_ = true;
  if (structure_dirty_) reassign();
  for (BodySlot* body : write_order_) sync_body(*body);
  for (auto& slot : colliders_)
    if (slot->placement == Placement::Static || slot->placement == Placement::Kinematic)
      sync_standalone(*slot);
}

// Syncs a collider that has its own Bullet object. A new key means a new shape, a new matrix means
// a new transform, and a changed layer or filter means leaving the world and joining it again. An
// unchanged collider just gets its surface values set once more.
void PhysicsImpl::sync_standalone(ColliderSlot& slot) {
  const Collider& c = *slot.collider;
  const Mat4 m = c.transform().local_to_world();
  const bool moved = m != slot.world;
  if (moved) slot.scale = scale_of(m);
  // Uses the stored scale when the object has not moved, so a changed radius or size is noticed
  // without taking the matrix apart again.
  const ShapeKey key = shape_key(c, slot.scale);
  const int layer = c.object().layer & 31;
  const bool rebuild = !slot.object || !(key == slot.key);
  const bool refilter = layer != slot.layer || slot.filter_generation != filter_generation_;
  if (rebuild) {
    // The object leaves the world first, because assigning the new shape frees the old one that
    // the object still points to.
    remove_from_world(slot);
    if (!slot.object) slot.object.reset(new_standalone(slot));
    slot.shape = make_shape(key);
    slot.key = key;
    slot.object->setCollisionShape(slot.shape.get());
  }
  if (rebuild || moved) {
    slot.object->setWorldTransform(to_bt(center_of(m, key), rotation_of(m, slot.scale)));
    // When the object is about to be added again, its bounds are computed then, so updating them
    // here would be wasted work.
    if (slot.in_world && !refilter) world_.updateSingleAabb(slot.object.get());
  }
  // Bullet takes group and mask when an object is added, so a change means removing it here and
  // letting add_to_world put it back.
  if (refilter) {
    remove_from_world(slot);
    slot.layer = layer;
  }
  slot.object->setFriction(c.friction);
  slot.object->setRestitution(c.bounciness);
  slot.object->setUserIndex2(static_cast<int>(layer_bit(layer)));
  // Does nothing for an object that stayed in the world.
  add_to_world(slot);
  slot.world = m;
}

// Picks the cheapest update that will do. A change of mass, kinematic state, layer or filter, or
// of a child's shape or place, leads to rebuild_body, which handles the rest as well. Otherwise
// the settings and the transform are passed on separately, and just when they differ from the last
// sync.
void PhysicsImpl::sync_body(BodySlot& body) {
  const Rigidbody& rb = *body.rigidbody;
  const Mat4 m = rb.transform().local_to_world();
  const bool moved = m != body.world;
  const BodySettings s = settings_of(rb);
  bool rebuild = body.dirty || s.mass != body.settings.mass || s.kinematic != body.settings.kinematic ||
                 s.layer != body.settings.layer || body.filter_generation != filter_generation_;

  // A child changed its shape or its place on the body.
  const Vec3 scale = moved || rebuild ? scale_of(m) : Vec3(0.0f);
  const Quat rotation = moved || rebuild ? rotation_of(m, scale) : Quat(1, 0, 0, 0);
  const Vec3 position(m[3]);
  unsigned layers = 0;
  for (ColliderSlot* child : body.children) {
    if (rebuild) break;
    const Collider& c = *child->collider;
    child->layer = c.object().layer & 31;
    layers |= layer_bit(child->layer);
    const bool self = &c.object() == &rb.object();
    // With an unmoved matrix the child's stored scale still holds, so a different key can only
    // come from the collider's own fields.
    if (self && !moved) {
      rebuild = !(shape_key(c, child->scale) == child->key);
      continue;
    }
    const Mat4 cm = self ? m : c.transform().local_to_world();
    const Vec3 child_scale = scale_of(cm);
    const ShapeKey key = shape_key(c, child_scale);
    if (!(key == child->key)) {
      rebuild = true;
      break;
    }
    if (!self) {
      // Worked out from m again, because scale and rotation above hold no real values when the
      // body itself did not move.
      const Vec3 body_scale = scale_of(m);
      const Quat body_rotation = rotation_of(m, body_scale);
      const Quat inverse = glm::inverse(body_rotation);
      // Compared in the body's frame, so a child that is simply carried along by its body causes
      // no rebuild, while one that moves relative to it does.
      const Vec3 rel_pos = inverse * (center_of(cm, key) - position);
      const Quat rel_rot = inverse * rotation_of(cm, child_scale);
      rebuild = !near(rel_pos, child->relative_position) || !near(rel_rot, child->relative_rotation);
    }
  }
  if (rebuild) {
    rebuild_body(body, m);
    return;
  }
  body.body->setUserIndex2(static_cast<int>(layers));
  // Mass, kinematic state and layer were dealt with by the rebuild test, so what differs here can
  // be applied without taking the body out of the world.
  if (!(s == body.settings)) {
    body.settings = s;
    apply_settings(body);
  }
  if (moved) {
    // Bullet puts a body's origin at its centre of mass, while the game's transform has its own
    // pivot. With the pivot at the origin, a centre of mass of (0, 1, 0) and a quarter turn about
    // Z, the Bullet origin is (-1, 0, 0).
    const btTransform place(to_bt(rotation), to_bt(position + rotation * body.center_of_mass));
    if (s.kinematic) {
      // Leaving the interpolation transform alone lets Bullet derive the kinematic velocity.
      body.body->setWorldTransform(place);
    } else {
      // Sets the interpolation transform as well, so the jump is not taken for motion. The body is
      // then woken, since a sleeping one would stay hanging in its new place.
      body.body->setCenterOfMassTransform(place);
      body.body->activate(true);
    }
    if (body.in_world) world_.updateSingleAabb(body.body.get());
    body.world = m;
  }
}

// Builds the compound, centre of mass, mass and inertia anew from the current children, then puts
// the body back into the world. Velocities stay on the Bullet body and survive this, except on
// axes that apply_settings finds frozen.
void PhysicsImpl::rebuild_body(BodySlot& body, const Mat4& m) {
  const Rigidbody& rb = *body.rigidbody;
  // Must be read before the settings are overwritten just below.
  const bool first = body.settings.mass < 0.0f;
  // The compound is emptied while the body is out of the world and before the child shapes are
  // replaced, so it does not hold a pointer to a freed shape.
  remove_from_world(body);
  while (body.compound.getNumChildShapes() > 0)
    body.compound.removeChildShapeByIndex(body.compound.getNumChildShapes() - 1);
  body.settings = settings_of(rb);
  body.dirty = false;
  body.filter_generation = filter_generation_;

  const Vec3 scale = scale_of(m);
  const Quat rotation = rotation_of(m, scale);
  const Quat inverse = glm::inverse(rotation);
  const Vec3 position(m[3]);

  // Place every child in the body frame and find the centre of mass (uniform density).
  float volume = 0.0f;
  Vec3 weighted{0.0f};
  unsigned layers = 0;
  for (ColliderSlot* child : body.children) {
    const Collider& c = *child->collider;
    const Mat4 cm = &c.object() == &rb.object() ? m : c.transform().local_to_world();
    child->scale = scale_of(cm);
    const ShapeKey key = shape_key(c, child->scale);
    if (!child->shape || !(key == child->key)) child->shape = make_shape(key);
    child->key = key;
    child->relative_position = inverse * (center_of(cm, key) - position);
    child->relative_rotation = inverse * rotation_of(cm, child->scale);
    child->layer = c.object().layer & 31;
    child->world = cm;
    layers |= layer_bit(child->layer);
    const float v = shape_volume(key);
    volume += v;
    // Sums position times volume; the division below gives the centre. Volumes 1 at x = 0 and 3 at
    // x = 4 give 12 / 4 = 3.
    weighted += child->relative_position * v;
  }
  if (body.children.empty()) {
    body.center_of_mass = Vec3(0.0f);
    // Nothing to simulate, so the body stays out of the world. The matrix is still stored, or the
    // next sync would see a move.
    body.world = m;
    return;
  }
  body.center_of_mass = volume > 0.0f ? weighted / volume : body.children.front()->relative_position;

  // Inertia: each child's own (its axes taken as the body's) plus the parallel-axis term.
  const float mass = std::max(body.settings.mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  float reach = 0.0f;
  for (ColliderSlot* child : body.children) {
    const Vec3 offset = child->relative_position - body.center_of_mass;
    // Shapes go in with the same order as children, which collider_of relies on to turn a shape
    // index into a collider. Offsets are from the centre of mass, the origin of the Bullet body.
    body.compound.addChildShape(to_bt(offset, child->relative_rotation), child->shape.get());
    const float v = shape_volume(child->key);
    // Mass is shared out by volume: 8 over volumes 1 and 3 gives 2 and 6. Without any volume the
    // children get equal shares.
    const float m_child = volume > 0.0f ? mass * v / volume : mass / body.children.size();
    btVector3 own;
    child->shape->calculateLocalInertia(m_child, own);
    const float d2 = glm::dot(offset, offset);
    // For an offset of (3, 0, 0) and a mass of 2 this adds (0, 18, 18): distance along an axis
    // adds nothing to the inertia about that axis.
    inertia += own + m_child * btVector3(d2 - offset.x * offset.x, d2 - offset.y * offset.y,
                                         d2 - offset.z * offset.z);
    btVector3 center;
    btScalar radius;
    child->shape->getBoundingSphere(center, radius);
    reach = std::max(reach, glm::length(offset) + radius);
  }
  body.inertia_radius = reach;

  btRigidBody& bt = *body.body;
  if (body.settings.kinematic) {
    bt.setMassProps(0.0f, btVector3(0, 0, 0));
    // setMassProps with zero mass marks the body static, so that flag has to be cleared after the
    // call for the body to count as kinematic.
    bt.setCollisionFlags((bt.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
    bt.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    bt.setCollisionFlags(bt.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    bt.setMassProps(mass, inertia);
    // A body that was kinematic would otherwise stay awake for good. Forcing is needed because
    // setActivationState refuses to leave DISABLE_DEACTIVATION.
    if (bt.getActivationState() == DISABLE_DEACTIVATION) bt.forceActivationState(ACTIVE_TAG);
  }
  bt.updateInertiaTensor();
  bt.setCenterOfMassTransform(to_bt(position + rotation * body.center_of_mass, rotation));
  // A Bullet body has a single friction and restitution, so the first child speaks for the whole
  // compound.
  const Collider& surface = *body.children.front()->collider;
  bt.setFriction(surface.friction);
  bt.setRestitution(surface.bounciness);
  bt.setUserIndex2(static_cast<int>(layers));
  add_to_world(body);
  // Comes after add_to_world, because adding a body can set its gravity to the world's, and after
  // the mass is set, because setGravity turns the acceleration into a force with it.
  apply_settings(body);
  // On the first build a body restored as sleeping stays asleep; later rebuilds wake it, since its
  // shape or support may have changed.
  if (!first || bt.getActivationState() != ISLAND_SLEEPING) bt.activate(true);
  body.world = m;
}

void PhysicsImpl::apply_settings(BodySlot& body) {
  const BodySettings& s = body.settings;
  btRigidBody& bt = *body.body;
  bt.setDamping(damping_of(s.drag), damping_of(s.angular_drag));
  // Bullet applies the factors to forces and impulses only, not to velocities already set.
  bt.setLinearFactor(linear_factor(s));
  bt.setAngularFactor(angular_factor(s));
  // Multiplying by the factor clears the speed along frozen axes, so a body frozen in mid-motion
  // stops at once.
  bt.setLinearVelocity(bt.getLinearVelocity() * bt.getLinearFactor());
  bt.setAngularVelocity(bt.getAngularVelocity() * bt.getAngularFactor());
  if (s.use_gravity) {
    // The flag keeps the world from putting its own gravity on the body again; the explicit
    // setGravity takes effect right away.
    bt.setFlags(bt.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    bt.setGravity(world_.getGravity());
  } else {
    bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    bt.setGravity(btVector3(0, 0, 0));
  }
  // Sweeping starts once a step moves the body further than half its reach: with a reach of 1,
  // beyond 0.5 units. Zero turns it off.
  const float swept = s.continuous ? body.inertia_radius * 0.5f : 0.0f;
  bt.setCcdMotionThreshold(swept);
  bt.setCcdSweptSphereRadius(swept);
  bt.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
}

// Copies simulated poses to the transforms of dynamic bodies in the world. Kinematic bodies are
// left out, as they follow their transforms and not the other way round.
void PhysicsImpl::write_back() {
  // Parents first: writing a parent moves its children's world transforms.
  std::size_t written = 0;
  for (BodySlot* body : write_order_) {
    if (!body->in_world || body->settings.kinematic) continue;
    // A body that has fallen asleep still passes while was_active is set, so the pose it came to
    // rest in is written too.
    if (!body->was_active && !body->body->isActive()) continue;
    const btTransform& place = body->body->getWorldTransform();
    const Quat rotation = glm::normalize(to_glm(place.getRotation()));
    Transform& t = body->rigidbody->transform();
    // Undoes the shift made in sync_body: the turned centre-of-mass offset is taken off to get
    // back to the pivot.
    t.set_position(to_glm(place.getOrigin()) - rotation * body->center_of_mass);
    t.set_rotation(rotation);
    body->was_active = true;
    ++written;
  }
  if (written == 0) return;
  // Stores the matrices that result from the writes above, so the next sync does not take the
  // simulation's own motion for a move by the game and wake the bodies.
  for (BodySlot* body : write_order_)
    if (body->was_active && body->in_world && !body->settings.kinematic)
      body->world = body->rigidbody->transform().local_to_world();
}

}  // namespace mf::detail
