#pragma once
// Physics: colliders, rigid bodies, ray casts and contact notifications, run in fixed steps.
//
// Units: world units (about a metre), seconds, kilograms, radians for angular velocity.
//
// A collider takes part while it is active and enabled: a disabled collider or one on a hidden
// object is out of the world (no ray hits it, it touches nothing). A collider moves with the
// nearest Rigidbody on its object or its parents; one without a Rigidbody is static and follows
// its object's transform (re-read before each step and each ray cast, so moving it is enough).
// The object's world scale scales the shape. The layer of a collider is its object's `layer`.
//
//   auto& ground = scene.create("Ground");
//   ground.add<PlaneCollider>();                         // the x-z plane through the origin
//   auto& box = scene.create("Box");
//   box.transform().local_position = {0, 5, 0};
//   box.add<BoxCollider>().size = {1, 0.5f, 1};
//   box.add<Rigidbody>().mass = 2.0f;                    // falls from the next step on
//   if (auto hit = Physics::raycast(camera.screen_point_to_ray(p), kInf, layer_bit(8)))
//     hit->object->name ...
//
// Contacts are gathered after each fixed step and then reported, outside the simulation, to
// every component of the objects involved (enabled or not), and also to those of the Rigidbody's
// object when the collider sits on one of its children:
//   on_trigger_enter / on_trigger_exit  a pair with a trigger starts / stops overlapping
//   on_collision_enter                  two solid colliders start touching, at least one of them
//                                       on a non-kinematic Rigidbody; a pair reports again only
//                                       after it has come apart
// Triggers detect colliders of other objects only when the pair moves: a static trigger sees
// rigid bodies (kinematic ones too), not other static colliders. A collider that leaves the world
// (disabled, hidden, destroyed) sends no exit. Two layers touch unless
// Physics::ignore_layer_collision says otherwise.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/camera.h"
#include "platform/object.h"

namespace mf {

class Rigidbody;

namespace detail {
struct ColliderSlot;
struct BodySlot;
class PhysicsImpl;
struct PhysicsAccess;
}  // namespace detail

// What a shape is; set by each collider type.
enum class ColliderShape { Box, Sphere, Capsule, Plane };

// Base of every collider. Registers with the world when it becomes active and enabled and
// leaves it when it stops being so.
class Collider : public Component {
 public:
  ~Collider() override;

  // A trigger reports overlaps (on_trigger_enter/exit) and blocks nothing. Ray casts hit it.
  bool is_trigger = false;
  // Surface of the shape. A body made of several colliders uses the values of its first one.
  float friction = 0.6f;    // 0 slides freely, 1 grips
  float bounciness = 0.0f;  // 0 no bounce, 1 keeps its speed

  ColliderShape shape() const { return shape_; }
  // The Rigidbody this collider moves with, nullptr while it is static or out of the world.
  Rigidbody* attached_rigidbody() const;

  void on_enable() final;
  void on_disable() final;
  void on_destroy() final;

 protected:
  explicit Collider(ColliderShape shape) : shape_(shape) {}

 private:
  friend struct detail::PhysicsAccess;
  ColliderShape shape_;
  detail::ColliderSlot* slot_ = nullptr;
};

// A box in the object's space.
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  Vec3 size{1.0f};    // full extents, units (before the object's scale)
  Vec3 center{0.0f};  // in the object's space, units
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  float radius = 0.5f;  // units; scaled by the largest axis of the object's scale
  Vec3 center{0.0f};    // in the object's space, units
};

// A cylinder with half-sphere ends along one of the object's axes.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderShape::Capsule) {}
  float radius = 0.5f;  // units
  float height = 2.0f;  // end to end, caps included, units (at least 2 * radius)
  int direction = 1;    // axis: 0 x, 1 y, 2 z
  Vec3 center{0.0f};    // in the object's space, units
};

// The infinite plane through the object's position, facing the object's up (solid below).
// Always static, even under a Rigidbody; scale does not apply.
class PlaneCollider : public Collider {
 public:
  PlaneCollider() : Collider(ColliderShape::Plane) {}
};

enum class ForceMode {
  Force,           // newtons, spread over the next step (mass applies)
  Impulse,         // newton-seconds, at once (mass applies)
  VelocityChange,  // units per second, at once (mass ignored)
  Acceleration,    // units per second squared, over the next step (mass ignored)
};

// A body moved by the simulation; its object's transform is written after each step. Setting the
// object's transform moves (teleports) the body; velocities are kept. Its shape is made of the
// enabled, solid colliders on its object and on children without a Rigidbody of their own
// (triggers and planes stay separate). Without such a collider the body does not move.
// Collisions between its shapes use the body object's layer; ray casts use each collider's own.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass = 1.0f;             // kilograms
  bool use_gravity = true;
  bool is_kinematic = false;     // follows its transform, pushes bodies, is pushed by none
  float drag = 0.0f;             // linear velocity lost, per second (0 = none)
  float angular_drag = 0.05f;    // angular velocity lost, per second
  bool freeze_rotation = false;  // the simulation never turns it (its transform still may)
  glm::bvec3 freeze_rotation_axes{false};  // world axes it does not turn about
  glm::bvec3 freeze_position_axes{false};  // world axes it does not move along
  bool continuous = false;       // swept collision for fast, small bodies (costs more)

  // Linear velocity of the centre of mass, units per second.
  Vec3 velocity() const;
  void set_velocity(Vec3 velocity);
  // Radians per second about each world axis.
  Vec3 angular_velocity() const;
  void set_angular_velocity(Vec3 velocity);
  // Applied at the centre of mass; wakes the body.
  void add_force(Vec3 force, ForceMode mode = ForceMode::Force);
  void add_torque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void add_force_at_position(Vec3 force, Vec3 world_point, ForceMode mode = ForceMode::Force);

  // A sleeping body is not simulated until something touches it, it gets a velocity or a force,
  // or wake_up() is called. Bodies fall asleep by themselves about 2 s after they come to rest,
  // and their velocities read exactly 0 then.
  void sleep();
  void wake_up();
  bool is_sleeping() const;

  // Moves the object at once; a kinematic body gets the velocity of that move in the next step,
  // so it pushes what it meets.
  void move_position(Vec3 world_position);
  void move_rotation(Quat world_rotation);

  Vec3 world_center_of_mass() const;

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  friend struct detail::PhysicsAccess;
  detail::BodySlot* slot_ = nullptr;
  // Kept while the body is out of the world.
  Vec3 velocity_{0.0f};
  Vec3 angular_velocity_{0.0f};
  bool sleeping_ = false;
};

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* object = nullptr;      // the collider's object
  Transform* transform = nullptr;    // the collider's object's transform
  Rigidbody* rigidbody = nullptr;    // the body it moves with, nullptr if static
  Vec3 point{0.0f};                  // world
  Vec3 normal{0.0f};                 // surface normal at the point, unit, world
  float distance = 0.0f;             // from the ray's origin, units
};

// One side's view of a new contact (passed to on_collision_enter).
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* object = nullptr;      // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the other's body, nullptr if static
  Vec3 point{0.0f};                  // world, on the contact
  Vec3 normal{0.0f};                 // unit, pointing from the other towards this one
  Vec3 relative_velocity{0.0f};      // this one's velocity minus the other's, before the step
};

namespace Physics {
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Rays longer than this (unlimited ones included) are cut here, units.
inline constexpr float kMaxRayDistance = 10000.0f;

// The closest collider (trigger or solid) on the ray within max_distance whose layer is in the
// mask. A ray that starts inside a shape does not hit that shape. The ray's direction need not
// be unit length; a zero direction hits nothing.
std::optional<RaycastHit> raycast(const Ray& ray, float max_distance = kInfinity,
                                  LayerMask mask = kAllLayers);
// Every hit along the ray, nearest first.
std::vector<RaycastHit> raycast_all(const Ray& ray, float max_distance = kInfinity,
                                    LayerMask mask = kAllLayers);
// The same into `out` (cleared first), reusing its storage.
void raycast_all(const Ray& ray, float max_distance, LayerMask mask, std::vector<RaycastHit>& out);

// Units per second squared; (0, -9.81, 0) by default.
Vec3 gravity();
void set_gravity(Vec3 gravity);

// Whether colliders of layers a and b touch (and trigger) each other; all pairs do by default.
// Ray casts filter by their own mask only.
void ignore_layer_collision(int a, int b, bool ignore = true);
bool layer_collision_ignored(int a, int b);

// Pushes moved transforms into the world now (ray casts and steps do this themselves).
void sync_transforms();
}  // namespace Physics

// The world. The engine owns one and calls simulate() once per frame.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Runs the fixed steps (Time::kFixedDeltaTime each) that fit in the time gathered so far,
  // dispatching the contacts of each step after it. At most 5 steps per call; time beyond that
  // is dropped.
  void simulate(float dt);
  // Fixed steps run so far.
  std::int64_t step_count() const;

  detail::PhysicsImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<detail::PhysicsImpl> impl_;
};

}  // namespace mf
