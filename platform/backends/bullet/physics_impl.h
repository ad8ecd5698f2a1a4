#pragma once
// The Bullet world behind PhysicsWorld, and the bookkeeping that ties colliders and rigid bodies
// to Bullet objects.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/backends/bullet/shapes.h"
#include "platform/physics.h"

namespace mf::detail {

class PhysicsImpl;

// Reaches the private links of the components.
struct PhysicsAccess {
  static ColliderSlot*& slot(Collider& c) { return c.slot_; }
  static BodySlot*& slot(Rigidbody& r) { return r.slot_; }
  static BodySlot* slot(const Rigidbody& r) { return r.slot_; }
  static Vec3& stored_velocity(Rigidbody& r) { return r.velocity_; }
  static Vec3& stored_angular_velocity(Rigidbody& r) { return r.angular_velocity_; }
  static bool& stored_sleeping(Rigidbody& r) { return r.sleeping_; }
};

// Tags in btCollisionObject::getUserIndex() telling what getUserPointer() is.
inline constexpr int kTagCollider = 1;
inline constexpr int kTagBody = 2;

// Where a collider's shape lives.
enum class Placement {
  None,        // not yet placed
  Static,      // its own collision object, following the object's transform
  Kinematic,   // its own collision object, a trigger moving with a body
  Child,       // a child of its body's compound shape
};

struct ColliderSlot {
  PhysicsImpl* owner = nullptr;
  std::uint32_t id = 0;
  Collider* collider = nullptr;  // nullptr once it has left (freed after the contact dispatch)
  Placement placement = Placement::None;
  BodySlot* body = nullptr;      // the body it moves with (Child and Kinematic)
  bool trigger = false;          // the is_trigger value it was placed with
  int layer = 0;
  std::unique_ptr<btCollisionShape> shape;
  ShapeKey key;
  std::unique_ptr<btCollisionObject> object;  // Static and Kinematic
  bool in_world = false;
  unsigned filter_generation = 0;
  Mat4 world{0.0f};              // object matrix the placement was made from
  Vec3 scale{1.0f};              // world scale taken from `world`
  // Child: place in the body's frame (body object's position and rotation, no scale).
  Vec3 relative_position{0.0f};
  Quat relative_rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Values of a Rigidbody as last applied to Bullet.
struct BodySettings {
  float mass = -1.0f;
  bool use_gravity = true;
  bool kinematic = false;
  float drag = 0.0f;
  float angular_drag = 0.0f;
  bool freeze_rotation = false;
  glm::bvec3 freeze_rotation_axes{false};
  glm::bvec3 freeze_position_axes{false};
  bool continuous = false;
  int layer = 0;
  bool operator==(const BodySettings&) const = default;
};

// The settings a Rigidbody asks for now (applied to Bullet at the next sync).
BodySettings settings_of(const Rigidbody& rigidbody);
// Per world axis, 1 where the body may move (turn) and 0 where it is frozen.
btVector3 linear_factor(const BodySettings& settings);
btVector3 angular_factor(const BodySettings& settings);

struct BodySlot {
  PhysicsImpl* owner = nullptr;
  std::uint32_t id = 0;
  Rigidbody* rigidbody = nullptr;  // nullptr once it has left
  btCompoundShape compound{true, 4};
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderSlot*> children;  // in the compound's child order
  bool in_world = false;
  bool dirty = true;               // compound and mass to rebuild
  unsigned filter_generation = 0;
  BodySettings settings;
  Vec3 center_of_mass{0.0f};       // in the body frame, from the object's origin
  float inertia_radius = 0.0f;     // for swept collision
  Mat4 world{0.0f};                // object matrix last written or read
  Vec3 velocity_before_step{0.0f};
  bool was_active = false;
  int depth = 0;                   // in the object hierarchy, for parent-first writing
};

enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter };

struct ContactEvent {
  ContactKind kind;
  ColliderSlot* a;
  ColliderSlot* b;
  Vec3 point;
  Vec3 normal;             // from b towards a
  Vec3 relative_velocity;  // a's minus b's
};

// A pair of colliders in touch after a step, lower id first.
struct TouchingPair {
  std::uint64_t key;
  ColliderSlot* a;
  ColliderSlot* b;
  bool trigger;
};

// One contact point seen in a manifold.
struct TouchPoint {
  std::uint64_t key;
  ColliderSlot* a;
  ColliderSlot* b;
  float distance;
  bool pressing;  // overlapping, or the solver pushed the pair apart in this step
  Vec3 point;
  Vec3 normal;  // from b towards a
};

class PhysicsImpl {
 public:
  PhysicsImpl();
  ~PhysicsImpl();

  void add(Collider& collider);
  void remove(Collider& collider);
  void add(Rigidbody& rigidbody);
  void remove(Rigidbody& rigidbody);

  void simulate(float dt);
  void step();
  std::int64_t step_count() const { return steps_; }
  // Brings Bullet up to date with the components and their transforms.
  void sync();

  std::optional<RaycastHit> raycast(const Ray& ray, float max_distance, LayerMask mask);
  void raycast_all(const Ray& ray, float max_distance, LayerMask mask, std::vector<RaycastHit>& out);

  Vec3 gravity() const;
  void set_gravity(Vec3 g);
  void ignore_layer_collision(int a, int b, bool ignore);
  bool layer_collision_ignored(int a, int b) const;

  // The collider a contact or ray hit on `object` belongs to (child `index` of a compound).
  ColliderSlot* collider_of(const btCollisionObject* object, int index) const;
  // The nearest registered body on the collider's object or its parents.
  static BodySlot* owner_body(const Collider& collider);

  btDiscreteDynamicsWorld& bullet() { return world_; }

 private:
  void reassign();
  void detach(ColliderSlot& slot);
  void sync_standalone(ColliderSlot& slot);
  void sync_body(BodySlot& body);
  void rebuild_body(BodySlot& body, const Mat4& m);
  void apply_settings(BodySlot& body);
  void add_to_world(ColliderSlot& slot);
  void remove_from_world(ColliderSlot& slot);
  void add_to_world(BodySlot& body);
  void remove_from_world(BodySlot& body);
  void write_back();
  void gather_contacts();
  void dispatch_contacts();
  void forget_pairs_of(const ColliderSlot* slot);
  void free_dead();
  LayerMask filter_mask(int layer) const { return collides_with_[layer & 31]; }
  // Bullet's default pools hold 4,096 contact manifolds and pair algorithms each, and it writes
  // all of them at start-up (a few ms of every start); a fight touches a few hundred at most,
  // and past its pool Bullet allocates each one on its own.
  static btDefaultCollisionConstructionInfo pool_sizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }

  // Bullet's pieces; declared first so that they outlive every slot.
  btDefaultCollisionConfiguration configuration_{pool_sizes()};
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};

  std::vector<std::unique_ptr<ColliderSlot>> colliders_;
  std::vector<std::unique_ptr<BodySlot>> bodies_;
  std::vector<BodySlot*> write_order_;  // bodies, parents before children
  std::vector<std::unique_ptr<ColliderSlot>> dead_colliders_;
  std::vector<std::unique_ptr<BodySlot>> dead_bodies_;
  bool structure_dirty_ = false;
  bool dispatching_ = false;
  std::uint32_t next_id_ = 1;

  std::array<LayerMask, 32> collides_with_;
  unsigned filter_generation_ = 1;

  float accumulator_ = 0.0f;
  std::int64_t steps_ = 0;

  std::vector<TouchPoint> touch_points_;
  std::vector<TouchingPair> touching_;       // after the last step, sorted by key
  std::vector<TouchingPair> next_touching_;
  std::vector<ContactEvent> events_;
};

}  // namespace mf::detail
