/*
 * Checks ray casts, rigid bodies, contact hooks and engine shutdown by building small scenes and
 * comparing the results with hand-computed positions, distances and speeds. The fixture owns an
 * engine with an empty scene loaded; helpers create boxes, planes and bodies in that scene, and
 * the tests then query it directly or advance it by frames. Contacts are observed through
 * components that record or react to the hooks they receive. The last test builds its own engines
 * instead, to cover scene reload and teardown with live bodies.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace mf {
namespace {

// Records the contact hooks an object receives.
struct ContactLog : Component {
  // Names are kept in order of arrival and repeats are not merged, so comparing a whole vector
  // checks both who was reported and how often.
  std::vector<std::string> entered, exited, collided;
  // Holds the latest collision only, including its pointers, so tests read it while the objects it
  // refers to are still alive.
  Collision last{};
  void on_trigger_enter(Collider& other) override { entered.push_back(other.object().name); }
  void on_trigger_exit(Collider& other) override { exited.push_back(other.object().name); }
  void on_collision_enter(const Collision& c) override {
    collided.push_back(c.object->name);
    last = c;
  }
};

// An engine with an empty scene loaded; objects are created in the test.
class PhysicsTest : public ::testing::Test {
 protected:
  // The engine member is constructed before this body runs, so the scene can be loaded here. The
  // empty builder leaves the scene without objects.
  PhysicsTest() {
    SceneManager::register_scene(0, "physics", [](Scene&) {});
    engine.load_scene_now(0);
  }

  // Looks the active scene up on each call instead of keeping a reference that a scene load could
  // leave stale.
  Scene& scene() { return SceneManager::active(); }

  // The object has no parent, so its local position is also its world position. Without a
  // Rigidbody it acts as a static collider; size is the full edge length, so a face lies half of
  // it from the centre.
  GameObject& box(std::string name, Vec3 position, Vec3 size = Vec3(1.0f), int layer = 0) {
    GameObject& o = scene().create(std::move(name));
    o.layer = layer;
    o.transform().local_position = position;
    o.add<BoxCollider>().size = size;
    return o;
  }

  // Left at the origin, the plane is a floor at y = 0 that faces up.
  GameObject& ground(int layer = 0) {
    GameObject& o = scene().create("ground");
    o.layer = layer;
    o.add<PlaneCollider>();
    return o;
  }

  // A dynamic body with a box collider.
  Rigidbody& falling_box(std::string name, Vec3 position, int layer = 0) {
    GameObject& o = box(std::move(name), position, Vec3(1.0f), layer);
    return o.add<Rigidbody>();
  }

  // Turns a miss into "none", so hits and misses can be compared as plain strings without
  // dereferencing an empty result.
  static std::string hit_name(const std::optional<RaycastHit>& hit) {
    return hit ? hit->object->name : "none";
  }

  Engine engine;
};

// Starts at the origin, so a unit box centred at z = 5 is met at distance 4.5.
const Ray kAlongZ{{0, 0, 0}, {0, 0, 1}};

// ---------------------------------------------------------------------------------------------
// Ray casts

using PhysicsRaycast = PhysicsTest;

// The boxes line up along the ray on layers 1, 2 and 3. A nearer box outside the mask must not
// hide a farther one inside it: layers 2 and 3 together give "mid", although "near" stands in
// front. An empty mask, or one naming an unused layer, hits nothing.
TEST_F(PhysicsRaycast, HitsTheNearestColliderOfTheMaskedLayers) {
  box("near", {0, 0, 2}, Vec3(1), 1);
  box("mid", {0, 0, 4}, Vec3(1), 2);
  box("far", {0, 0, 6}, Vec3(1), 3);
  struct Case {
    LayerMask mask;
    const char* expected;
  } cases[] = {
      {kAllLayers, "near"},
      {layer_bit(2), "mid"},
      {layer_bit(2) | layer_bit(3), "mid"},
      {layer_bit(3), "far"},
      {layer_bit(1) | layer_bit(3), "near"},
      {layer_bit(5), "none"},
      {0, "none"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hit_name(Physics::raycast(kAlongZ, Physics::kInfinity, c.mask)), c.expected) << c.mask;
}

TEST_F(PhysicsRaycast, ReportsPointNormalDistanceAndCollider) {
  // The box is 2 deep around z = 5, so its front face is at 5 - 1 = 4 and the normal there points
  // back at the ray, along -z. It has no body, hence the null rigidbody below.
  GameObject& target = box("target", {0, 1, 5}, Vec3(2));
  auto hit = Physics::raycast(Ray{{0, 1, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, target.get<BoxCollider>());
  EXPECT_EQ(hit->transform, &target.transform());
  EXPECT_EQ(hit->rigidbody, nullptr);
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST_F(PhysicsRaycast, LimitedLengthStopsShortOfFartherColliders) {
  box("wall", {0, 0, 5});  // front face at 4.5
  struct Case {
    float length;
    // Lengths 4.49 and 4.6 bracket the face at 4.5. Zero and negative lengths count as a miss, not
    // as unlimited.
    bool hits;
  } cases[] = {{4.0f, false}, {4.49f, false}, {4.6f, true}, {100.0f, true}, {Physics::kInfinity, true},
               {0.0f, false}, {-1.0f, false}};
  for (const Case& c : cases)
    EXPECT_EQ(Physics::raycast(kAlongZ, c.length).has_value(), c.hits) << c.length;
}

TEST_F(PhysicsRaycast, UnlimitedRayReachesFarColliders) {
  // With no length given the ray is not cut off: the front face lies at 5000 - 10 / 2 = 4995.
  box("far away", {0, 0, 5000}, Vec3(10));
  auto hit = Physics::raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4995.0f, 0.05f);
}

TEST_F(PhysicsRaycast, DirectionNeedNotBeUnitAndZeroDirectionHitsNothing) {
  box("wall", {0, 0, 5});
  // The direction is 10 long, yet both the limit and the reported distance are in world units.
  // Measured in multiples of the direction, the hit would come out as 0.45 instead of 4.5.
  auto hit = Physics::raycast(Ray{{0, 0, 0}, {0, 0, 10}}, 5.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_FALSE(Physics::raycast(Ray{{0, 0, 0}, {0, 0, 0}}));
}

TEST_F(PhysicsRaycast, AllHitsComeNearestFirstAndHonourTheMask) {
  // Created out of order on purpose.
  box("far", {0, 0, 6}, Vec3(1), 3);
  box("near", {0, 0, 2}, Vec3(1), 1);
  box("mid", {0, 0, 4}, Vec3(1), 2);
  auto names = [](const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.object->name);
    return out;
  };
  EXPECT_EQ(names(Physics::raycast_all(kAlongZ)), (std::vector<std::string>{"near", "mid", "far"}));
  EXPECT_EQ(names(Physics::raycast_all(kAlongZ, 5.0f)), (std::vector<std::string>{"near", "mid"}));
  // Seven stale entries are put in first. The overload that fills a caller's vector has to replace
  // them, not append, or the names below would not be exactly the two hits.
  std::vector<RaycastHit> reused(7);
  Physics::raycast_all(kAlongZ, Physics::kInfinity, layer_bit(1) | layer_bit(3), reused);
  EXPECT_EQ(names(reused), (std::vector<std::string>{"near", "far"}));
}

// Covers three ways to take a collider out: disabling the component, deactivating its object and
// destroying it. No frame runs in between, so each change has to show in the very next cast.
TEST_F(PhysicsRaycast, SwitchedOffCollidersAreNotHit) {
  GameObject& near = box("near", {0, 0, 2});
  box("far", {0, 0, 6});
  auto& collider = *near.get<BoxCollider>();

  collider.set_enabled(false);
  EXPECT_EQ(hit_name(Physics::raycast(kAlongZ)), "far");
  collider.set_enabled(true);
  EXPECT_EQ(hit_name(Physics::raycast(kAlongZ)), "near");

  near.set_active(false);
  EXPECT_EQ(hit_name(Physics::raycast(kAlongZ)), "far");
  near.set_active(true);
  EXPECT_EQ(hit_name(Physics::raycast(kAlongZ)), "near");

  // The references near and collider dangle from here on and must not be used again.
  destroy_immediate(near);
  EXPECT_EQ(hit_name(Physics::raycast(kAlongZ)), "far");
}

TEST_F(PhysicsRaycast, ColliderUnderAHiddenParentIsNotHit) {
  GameObject& parent = scene().create("parent");
  GameObject& child = scene().create("child", &parent);
  child.transform().local_position = {0, 0, 3};
  child.add<SphereCollider>();
  EXPECT_EQ(hit_name(Physics::raycast(kAlongZ)), "child");
  // The child itself stays switched on; only its parent goes off, so the cast has to respect the
  // state of the whole chain above the collider.
  parent.set_active(false);
  EXPECT_EQ(hit_name(Physics::raycast(kAlongZ)), "none");
}

TEST_F(PhysicsRaycast, MovedStaticColliderIsHitAtItsNewPlace) {
  GameObject& wall = box("wall", {0, 0, 5});
  // This cast makes the query see the wall at its old place first, so the later ones prove that a
  // move is picked up without running a frame.
  ASSERT_TRUE(Physics::raycast(kAlongZ));

  wall.transform().local_position = {10, 0, 5};
  EXPECT_FALSE(Physics::raycast(kAlongZ));
  auto hit = Physics::raycast(Ray{{10, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);

  // Scale and size changes reshape it.
  wall.transform().local_scale = Vec3(3.0f);
  // Scale 3 on size 1 gives a half depth of 1.5, so the face moves to 5 - 1.5 = 3.5.
  EXPECT_NEAR(Physics::raycast(Ray{{10, 0, 0}, {0, 0, 1}})->distance, 3.5f, 1e-3f);
  wall.get<BoxCollider>()->size = Vec3(2.0f);
  // Size and scale multiply: 2 * 3 = 6 deep, half of it 3, so the face is at 5 - 3 = 2.
  EXPECT_NEAR(Physics::raycast(Ray{{10, 0, 0}, {0, 0, 1}})->distance, 2.0f, 1e-3f);
}

TEST_F(PhysicsRaycast, ColliderFollowsAMovedParent) {
  GameObject& board = scene().create("board");
  GameObject& cell = scene().create("cell", &board);
  cell.transform().local_position = {0, 0, 5};
  // The collider's own offset adds to the object's position: 5 + 1 puts the box centre at z = 6.
  cell.add<BoxCollider>().center = {0, 0, 1};  // front face at 5.5
  EXPECT_NEAR(Physics::raycast(kAlongZ)->distance, 5.5f, 1e-3f);
  board.transform().local_position = {0, 0, 2};
  EXPECT_NEAR(Physics::raycast(kAlongZ)->distance, 7.5f, 1e-3f);
  // The box centre is 6 from the board along z, so half a turn about y puts it at 2 - 6 = -4,
  // where the forward ray cannot reach it.
  board.transform().set_euler_angles({0, 180, 0});  // the cell swings behind the origin
  EXPECT_FALSE(Physics::raycast(kAlongZ));
}

TEST_F(PhysicsRaycast, RayStartingInsideAShapeDoesNotHitIt) {
  // The ground probe: short rays from just above the feet, inside the body's own capsule.
  ground();
  GameObject& robot = scene().create("robot");
  auto& capsule = robot.add<CapsuleCollider>();
  capsule.center = {0, 1, 0};
  robot.add<Rigidbody>().freeze_rotation = true;
  robot.transform().local_position = {0, 0.02f, 0};
  // The ray starts 0.07 above the floor and is 0.125 long, so it reaches the ground, provided the
  // capsule around its start is passed over.
  auto hit = Physics::raycast(Ray{{0, 0.07f, 0}, {0, -1, 0}}, 0.125f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name, "ground");
  EXPECT_NEAR(hit->distance, 0.07f, 1e-3f);
  robot.transform().local_position = {0, 0.5f, 0};
  // Lifted by half a unit, the probe ends at 0.55 - 0.125 = 0.425, still above the floor. A hit
  // here could only come from the robot's own capsule.
  EXPECT_FALSE(Physics::raycast(Ray{{0, 0.55f, 0}, {0, -1, 0}}, 0.125f));
}

TEST_F(PhysicsRaycast, RayFromInsideEachKindOfShapeFindsWhatLiesBeyond) {
  box("wall", {0, 0, 10});  // front face at 9.5
  struct Case {
    const char* shape;
    std::function<void(GameObject&)> add;
  } cases[] = {
      {"box", [](GameObject& o) { o.add<BoxCollider>().size = Vec3(4); }},
      {"sphere", [](GameObject& o) { o.add<SphereCollider>().radius = 2; }},
      {"capsule along z", [](GameObject& o) {
         // Direction 2 lays the capsule along z. With height 6 around z = 1 it spans -2 to 4, so
         // the ray's origin is inside it, as it is in the box and the sphere, which span -1 to 3.
         auto& c = o.add<CapsuleCollider>();
         c.direction = 2;
         c.height = 6;
       }},
  };
  for (const Case& c : cases) {
    GameObject& shell = scene().create("shell");
    shell.transform().local_position = {0, 0, 1};
    c.add(shell);
    EXPECT_EQ(hit_name(Physics::raycast(kAlongZ)), "wall") << c.shape;
    auto all = Physics::raycast_all(kAlongZ);
    // One entry means the shell is left out altogether: neither its near side nor the far side,
    // where the ray leaves it, is reported.
    ASSERT_EQ(all.size(), 1u) << c.shape;
    EXPECT_NEAR(all[0].distance, 9.5f, 1e-3f) << c.shape;
    // From outside, the same shape is hit first.
    EXPECT_EQ(hit_name(Physics::raycast(Ray{{0, 0, -10}, {0, 0, 1}})), "shell") << c.shape;
    // Removed before the next round so that each shape is tested alone.
    destroy_immediate(shell);
  }
}

// The plane is one-sided: a ray against its normal hits, while one coming from behind passes
// through.
TEST_F(PhysicsRaycast, PlaneStopsRaysFromAboveOnly) {
  GameObject& floor = ground();
  floor.transform().local_position = {0, 1, 0};
  auto down = Physics::raycast(Ray{{3, 5, 3}, {0, -1, 0}});
  ASSERT_TRUE(down);
  EXPECT_NEAR(down->point.y, 1.0f, 1e-3f);
  EXPECT_NEAR(down->normal.y, 1.0f, 1e-3f);
  EXPECT_FALSE(Physics::raycast(Ray{{3, -5, 3}, {0, 1, 0}}));
  // A tilted plane faces its object's up.
  floor.transform().set_euler_angles({90, 0, 0});  // up turns to +z
  // The tilted plane still passes through its object at (0, 1, 0), so its surface is now z = 0 and
  // a ray travelling along -z meets the front side.
  auto ahead = Physics::raycast(Ray{{0, 1, 10}, {0, 0, -1}});
  ASSERT_TRUE(ahead);
  EXPECT_NEAR(ahead->point.z, 0.0f, 1e-3f);
}

// Rays do not skip triggers, even though a trigger lets bodies pass.
TEST_F(PhysicsRaycast, TriggersAreHitToo) {
  box("zone", {0, 0, 3}).get<BoxCollider>()->is_trigger = true;
  EXPECT_EQ(hit_name(Physics::raycast(kAlongZ)), "zone");
}

TEST_F(PhysicsRaycast, ChildColliderOfABodyReportsItselfAndTheBody) {
  GameObject& robot = scene().create("robot");
  auto& body = robot.add<Rigidbody>();
  body.use_gravity = false;
  robot.add<BoxCollider>();
  GameObject& arm = scene().create("arm", &robot);
  arm.layer = 4;
  arm.transform().local_position = {0, 0, 3};
  auto& arm_box = arm.add<BoxCollider>();

  // The mask keeps only the arm's layer, so the robot's own box, which is closer, is ignored. The
  // hit names the arm's collider but the body found on its parent.
  auto hit = Physics::raycast(Ray{{0, 0, -5}, {0, 0, 1}}, Physics::kInfinity, layer_bit(4));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &arm_box);
  EXPECT_EQ(hit->rigidbody, &body);
  EXPECT_NEAR(hit->point.z, 2.5f, 1e-3f);
  EXPECT_EQ(arm_box.attached_rigidbody(), &body);
  // Without the mask the robot's box comes first, with its face at z = -0.5.
  EXPECT_EQ(hit_name(Physics::raycast(Ray{{0, 0, -5}, {0, 0, 1}})), "robot");
}

// ---------------------------------------------------------------------------------------------
// Rigid bodies

using PhysicsBody = PhysicsTest;

TEST_F(PhysicsBody, HeadlessFrameRunsExactlyOneStep) {
  auto& world = engine.physics();
  const auto before = world.step_count();
  engine.run_frames(10);
  EXPECT_EQ(world.step_count() - before, 10);
  // Half a step is carried over: the first call runs nothing, and the second completes the step
  // and brings the count to 11.
  world.simulate(Time::kFixedDeltaTime / 2);
  EXPECT_EQ(world.step_count() - before, 10);
  world.simulate(Time::kFixedDeltaTime / 2);
  EXPECT_EQ(world.step_count() - before, 11);
  world.simulate(1.0f);  // a long stall runs a few steps, not sixty
  // One second is worth 60 steps, but only five are run, 11 + 5 = 16, so a stall cannot pile up
  // ever more work.
  EXPECT_EQ(world.step_count() - before, 16);
}

TEST_F(PhysicsBody, FallsUnderGravity) {
  Rigidbody& body = falling_box("box", {0, 10, 0});
  engine.run_frames(30);
  const float t = 0.5f;
  // After 0.5 s the formula gives a drop of 0.5 * 9.81 * 0.25, about 1.23. Euler steps of 1/60 s
  // would differ from it by about 0.04, which the tolerance of 0.1 leaves room for.
  EXPECT_NEAR(body.transform().position().y, 10.0f - 0.5f * 9.81f * t * t, 0.1f);
  EXPECT_NEAR(body.velocity().y, -9.81f * t, 0.05f);
  EXPECT_NEAR(Physics::gravity().y, -9.81f, 1e-5f);
}

TEST_F(PhysicsBody, WithoutGravityOrWhenKinematicItStaysPut) {
  Rigidbody& floating = falling_box("floating", {0, 10, 0});
  floating.use_gravity = false;
  Rigidbody& kinematic = falling_box("kinematic", {5, 10, 0});
  kinematic.is_kinematic = true;
  engine.run_frames(30);
  EXPECT_FLOAT_EQ(floating.transform().position().y, 10.0f);
  EXPECT_FLOAT_EQ(kinematic.transform().position().y, 10.0f);
  // Switching gravity on later takes effect.
  floating.use_gravity = true;
  engine.run_frames(10);
  EXPECT_LT(floating.transform().position().y, 10.0f);
}

TEST_F(PhysicsBody, LandsOnThePlaneAndFallsAsleep) {
  ground();
  Rigidbody& body = falling_box("box", {0, 3, 0});
  // The fall of 2.5 units takes about 0.71 s, so the box has landed by now. Its centre rests half
  // an edge above the floor.
  engine.run_seconds(1.5);
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
  int frames = 0;
  // How long settling takes is not fixed, so the test waits for sleep; the cap of 600 frames turns
  // a body that stays awake into a failure instead of an endless loop.
  while (!body.is_sleeping() && frames < 600) {
    engine.frame();
    ++frames;
  }
  ASSERT_TRUE(body.is_sleeping());
  EXPECT_EQ(body.velocity(), Vec3(0.0f));
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(body.transform().rotation().w, 1.0f, 1e-3f);
}

TEST_F(PhysicsBody, SetVelocityMovesItAndReadsBack) {
  Rigidbody& body = falling_box("box", {0, 0, 0});
  body.use_gravity = false;
  body.set_velocity({2, 0, 0});
  // Read back before any step has run, so the setter's value has to be visible at once.
  EXPECT_EQ(body.velocity(), Vec3(2, 0, 0));
  engine.run_frames(60);
  EXPECT_NEAR(body.transform().position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(body.velocity().x, 2.0f, 1e-4f);
  // The body's ray target moved with it.
  EXPECT_NEAR(Physics::raycast(Ray{{2, 0, -5}, {0, 0, 1}})->distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsBody, ForceModesChangeVelocityAsTheirUnitsSay) {
  struct Case {
    ForceMode mode;
    Vec3 amount;
    float expected_speed;  // after one step, mass 2
  } cases[] = {
      {ForceMode::Impulse, {4, 0, 0}, 2.0f},         // 4 N s / 2 kg
      {ForceMode::VelocityChange, {4, 0, 0}, 4.0f},  // mass ignored
      {ForceMode::Force, {240, 0, 0}, 2.0f},         // 240 N / 2 kg * 1/60 s
      {ForceMode::Acceleration, {120, 0, 0}, 2.0f},  // 120 u/s² * 1/60 s
  };
  int i = 0;
  for (const Case& c : cases) {
    // Bodies of earlier rounds stay in the scene, so each new one starts 3 units further along x.
    // They all drift the same way, and no round may end in a contact that would change the
    // measured speed.
    Rigidbody& body = falling_box("box" + std::to_string(i), {i * 3.0f, 0, 0});
    ++i;
    body.use_gravity = false;
    body.mass = 2.0f;
    engine.frame();  // in the world with its mass
    body.add_force(c.amount, c.mode);
    engine.frame();
    EXPECT_NEAR(body.velocity().x, c.expected_speed, 1e-3f) << static_cast<int>(c.mode);
    engine.frame();  // forces last one step; impulses are kept
    EXPECT_NEAR(body.velocity().x, c.expected_speed, 1e-3f) << static_cast<int>(c.mode);
  }
}

TEST_F(PhysicsBody, SleepingBodyStaysUntilWokenOrPushed) {
  Rigidbody& body = falling_box("box", {0, 10, 0});
  engine.frame();
  body.sleep();
  EXPECT_TRUE(body.is_sleeping());
  // Taken after the first frame, in which the body has already begun to fall, so it is compared
  // with this value and not with 10.
  const float y = body.transform().position().y;
  engine.run_frames(30);
  EXPECT_TRUE(body.is_sleeping());
  EXPECT_FLOAT_EQ(body.transform().position().y, y);
  body.wake_up();
  engine.run_frames(10);
  EXPECT_FALSE(body.is_sleeping());
  EXPECT_LT(body.transform().position().y, y);

  body.sleep();
  // The velocity counts as a wake-up call by itself; no frame and no wake_up are needed before the
  // check.
  body.set_velocity({1, 0, 0});  // a velocity wakes it
  EXPECT_FALSE(body.is_sleeping());
}

TEST_F(PhysicsBody, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  Rigidbody& body = falling_box("box", {0, 0, 0});
  body.use_gravity = false;
  body.set_velocity({0, 0, 1});
  engine.frame();
  body.transform().set_position({0, 0.3f, 10});
  engine.frame();
  // The frame after the teleport still adds one step of motion, 1/60 of a unit at speed 1. The
  // jump of 10 units must not be turned into velocity.
  EXPECT_NEAR(body.transform().position().z, 10.0f + 1.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(body.transform().position().y, 0.3f, 1e-4f);
  EXPECT_NEAR(body.velocity().z, 1.0f, 1e-4f);
}

TEST_F(PhysicsBody, FrozenRotationIsNotTurnedBySimulation) {
  Rigidbody& body = falling_box("box", {0, 0, 0});
  body.use_gravity = false;
  body.freeze_rotation = true;
  body.set_angular_velocity({0, 3, 0});
  // The push along z acts one unit to the side of the centre, so it would turn a free body about
  // y, in addition to the spin set above. Only rotation is frozen; the body may still move away.
  body.add_force_at_position({0, 0, 10}, {1, 0, 0}, ForceMode::Impulse);
  engine.run_frames(20);
  EXPECT_NEAR(body.transform().rotation().w, 1.0f, 1e-5f);
  // The game may still turn it through the transform.
  body.transform().set_euler_angles({0, 90, 0});
  engine.frame();
  EXPECT_NEAR(body.transform().euler_angles().y, 90.0f, 1e-2f);
}

TEST_F(PhysicsBody, KinematicBodyPushesADynamicOne) {
  ground();
  Rigidbody& pusher = falling_box("pusher", {-2, 0.5f, 0});
  pusher.is_kinematic = true;
  Rigidbody& crate = falling_box("crate", {0, 0.5f, 0});
  engine.run_frames(5);
  for (int i = 0; i < 60; ++i) {
    // The target is computed from the current position, so each move has to be carried out by the
    // following frame before the next one is asked for. Sixty moves of 2/60 add up to 2 units,
    // from x = -2 to 0.
    pusher.move_position(pusher.transform().position() + Vec3(2.0f / 60.0f, 0, 0));
    engine.frame();
  }
  // The pusher ends with its leading face at x = 0.5, which puts the centre of a touching crate at
  // about 1.0. The bound of 0.8 leaves some slack.
  EXPECT_GT(crate.transform().position().x, 0.8f);
  // A kinematic body is not slowed by what it pushes, so it arrives exactly where it was sent.
  EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-3f);
}

TEST_F(PhysicsBody, CentreOfMassFollowsAnOffsetCollider) {
  GameObject& o = scene().create("robot");
  o.add<CapsuleCollider>().center = {0, 1, 0};
  auto& body = o.add<Rigidbody>();
  body.use_gravity = false;
  engine.frame();
  EXPECT_NEAR(body.world_center_of_mass().y, 1.0f, 1e-4f);
  // Spinning about the centre of mass keeps it in place and swings the feet.
  body.set_angular_velocity({0, 0, 3.14159265f});
  // One second at pi radians per second is half a turn. The object's origin, one unit below the
  // centre of mass, ends one unit above it: 1 + 1 = 2.
  engine.run_frames(60);
  EXPECT_NEAR(body.world_center_of_mass().y, 1.0f, 1e-3f);
  EXPECT_NEAR(o.transform().position().y, 2.0f, 0.05f);
}

// ---------------------------------------------------------------------------------------------
// Contacts

using PhysicsContacts = PhysicsTest;

TEST_F(PhysicsContacts, TriggerReportsEnterOnceThenExitToBothSides) {
  GameObject& zone = box("zone", {0, 0, 0}, Vec3(2));
  zone.get<BoxCollider>()->is_trigger = true;
  auto& zone_log = zone.add<ContactLog>();
  Rigidbody& mover = falling_box("mover", {-3, 0, 0});
  mover.use_gravity = false;
  auto& mover_log = mover.object().add<ContactLog>();
  mover.set_velocity({3, 0, 0});

  // Contact begins when the mover's centre reaches -1 - 0.5 = -1.5, after 0.5 s. At 1 s it is at x
  // = 0, still inside.
  engine.run_seconds(1.0);  // well inside the zone, many frames after entering
  EXPECT_EQ(zone_log.entered, std::vector<std::string>{"mover"});
  EXPECT_EQ(mover_log.entered, std::vector<std::string>{"zone"});
  EXPECT_TRUE(zone_log.exited.empty());
  EXPECT_NEAR(mover.velocity().x, 3.0f, 1e-4f) << "a trigger blocks nothing";

  // It leaves the zone at x = 1.5, 1.5 s after the start, and is at 4.5 when this run ends.
  engine.run_seconds(1.5);
  EXPECT_EQ(zone_log.entered.size(), 1u);
  EXPECT_EQ(zone_log.exited, std::vector<std::string>{"mover"});
  EXPECT_EQ(mover_log.exited, std::vector<std::string>{"zone"});
  EXPECT_TRUE(zone_log.collided.empty());
}

TEST_F(PhysicsContacts, SleepingBodyInsideATriggerStaysInside) {
  ground();
  GameObject& zone = box("zone", {0, 0.5f, 0}, Vec3(3));
  zone.get<BoxCollider>()->is_trigger = true;
  auto& log = zone.add<ContactLog>();
  Rigidbody& crate = falling_box("crate", {0, 1, 0});
  // Long enough for the crate to land and fall asleep inside the zone. Going to sleep must not be
  // mistaken for leaving, so no exit may follow.
  engine.run_seconds(5.0);
  ASSERT_TRUE(crate.is_sleeping());
  EXPECT_EQ(log.entered, std::vector<std::string>{"crate"});
  EXPECT_TRUE(log.exited.empty());
}

TEST_F(PhysicsContacts, CollisionReportsEnterOnceUntilThePairSeparates) {
  GameObject& floor = ground();
  auto& floor_log = floor.add<ContactLog>();
  Rigidbody& crate = falling_box("crate", {0, 2, 0});
  auto& crate_log = crate.object().add<ContactLog>();

  engine.run_seconds(3.0);  // lands, settles, keeps resting
  ASSERT_EQ(crate_log.collided, std::vector<std::string>{"ground"});
  EXPECT_EQ(floor_log.collided, std::vector<std::string>{"crate"});
  // Each side gets the collision from its own point of view: the normals are opposite, and each
  // sees the other's collider and body.
  EXPECT_NEAR(crate_log.last.normal.y, 1.0f, 1e-3f) << "points from the ground towards the crate";
  EXPECT_NEAR(floor_log.last.normal.y, -1.0f, 1e-3f);
  // The crate drops 1.5 units before touching, which gives about 5.4 units per second. The value
  // has to be the speed before the impact is resolved, since the crate is nearly at rest
  // afterwards.
  EXPECT_LT(crate_log.last.relative_velocity.y, -4.0f) << "it hit the ground at speed";
  EXPECT_EQ(crate_log.last.collider, floor.get<PlaneCollider>());
  EXPECT_EQ(floor_log.last.rigidbody, &crate);
  EXPECT_NEAR(crate_log.last.point.y, 0.0f, 0.05f);

  // The teleport separates the pair, which is what allows a second enter. While they stay in
  // touch, settling and resting add no entries.
  crate.transform().set_position({0, 2, 0});  // lifted off: the next landing reports again
  engine.run_seconds(2.0);
  EXPECT_EQ(crate_log.collided.size(), 2u);
}

TEST_F(PhysicsContacts, TwoBodiesCollideOnce) {
  Rigidbody& a = falling_box("a", {-2, 0, 0});
  Rigidbody& b = falling_box("b", {2, 0, 0});
  for (Rigidbody* r : {&a, &b}) r->use_gravity = false;
  auto& log_a = a.object().add<ContactLog>();
  a.set_velocity({4, 0, 0});
  // The faces start 3 units apart, so at speed 4 they meet after 0.75 s.
  engine.run_seconds(1.0);
  EXPECT_EQ(log_a.collided, std::vector<std::string>{"b"});
  EXPECT_NEAR(log_a.last.relative_velocity.x, 4.0f, 1e-3f);
  EXPECT_GT(b.velocity().x, 1.0f) << "the hit pushed b";
}

TEST_F(PhysicsContacts, IgnoredLayerPairsNeitherCollideNorTrigger) {
  Physics::ignore_layer_collision(3, 0);
  // Set as (3, 0) and read as (0, 3): the order of the two layers does not matter.
  EXPECT_TRUE(Physics::layer_collision_ignored(0, 3));
  ground(0);
  GameObject& zone = box("zone", {0, 0, 0}, Vec3(3), 0);
  zone.get<BoxCollider>()->is_trigger = true;
  auto& zone_log = zone.add<ContactLog>();
  Rigidbody& ghost = falling_box("ghost", {0, 2, 0}, 3);
  engine.run_seconds(1.0);
  // In one second of free fall the ghost drops about 4.9 units, from 2 to about -2.9, and on its
  // way it crosses the zone without an enter.
  EXPECT_LT(ghost.transform().position().y, -1.0f) << "fell through the ground";
  EXPECT_TRUE(zone_log.entered.empty());
  // Ray casts filter by their own mask only.
  EXPECT_TRUE(Physics::raycast(Ray{{0, 10, 0}, {0, -1, 0}}, Physics::kInfinity, layer_bit(0)));

  Physics::ignore_layer_collision(3, 0, false);
  EXPECT_FALSE(Physics::layer_collision_ignored(3, 0));
}

TEST_F(PhysicsContacts, StaticTriggerDoesNotSeeStaticColliders) {
  GameObject& zone = box("zone", {0, 0, 0}, Vec3(3));
  zone.get<BoxCollider>()->is_trigger = true;
  auto& log = zone.add<ContactLog>();
  // The wall lies entirely inside the zone, but neither object has a Rigidbody, so the overlap is
  // not reported.
  box("wall", {0, 0, 0});
  engine.run_frames(10);
  EXPECT_TRUE(log.entered.empty());
}

// A hook that switches the other object off must not upset the rest of the dispatch.
struct HideOnEnter : Component {
  int calls = 0;
  void on_trigger_enter(Collider& other) override {
    ++calls;
    // This takes the other collider out of the world while the contact is still being dispatched,
    // so the remaining hooks for the pair have to be skipped.
    other.object().set_active(false);
  }
};

TEST_F(PhysicsContacts, HookMaySwitchTheOtherObjectOff) {
  GameObject& zone = box("pickup", {0, 0, 0}, Vec3(2));
  zone.get<BoxCollider>()->is_trigger = true;
  // Order matters: the hider is added before the log on the same object, so its hook runs first
  // and the log must then receive nothing.
  auto& hider = zone.add<HideOnEnter>();
  auto& after = zone.add<ContactLog>();
  Rigidbody& player = falling_box("player", {0, 0, 0});
  player.use_gravity = false;
  auto& player_log = player.object().add<ContactLog>();
  engine.run_frames(5);
  EXPECT_EQ(hider.calls, 1);
  EXPECT_TRUE(after.entered.empty()) << "the other collider left before this hook";
  EXPECT_TRUE(player_log.entered.empty());
  EXPECT_TRUE(after.exited.empty()) << "leaving the world sends no exit";
  EXPECT_EQ(hit_name(Physics::raycast(Ray{{0, 0, -5}, {0, 0, 1}})), "pickup");
}

TEST_F(PhysicsContacts, TriggerOnAChildOfABodyReportsToTheBodyObject) {
  ground();
  GameObject& robot = box("robot", {0, 3, 0});
  robot.add<Rigidbody>();
  auto& robot_log = robot.add<ContactLog>();
  GameObject& sensor = box("sensor", {0, 0, 0}, Vec3(0.5f));
  // The sensor has no body of its own. As a child of the robot it belongs to the robot's body, and
  // its local position is set after the parenting so that it counts from the robot.
  sensor.transform().set_parent(&robot.transform(), false);
  sensor.transform().local_position = {0, -0.6f, 0};
  sensor.get<BoxCollider>()->is_trigger = true;
  GameObject& pickup = box("pickup", {0, 0.25f, 0}, Vec3(0.5f));
  pickup.get<BoxCollider>()->is_trigger = true;
  auto& pickup_log = pickup.add<ContactLog>();

  engine.run_seconds(2.0);
  // Enters are counted per pair of colliders, not per body, so one robot makes two entries here.
  EXPECT_EQ(pickup_log.entered.size(), 2u) << "the robot's box and its sensor";
  // The log is searched, not compared as a whole, because other colliders the robot touches may
  // add entries too.
  EXPECT_NE(std::find(robot_log.entered.begin(), robot_log.entered.end(), "pickup"), robot_log.entered.end());
  // The sensor never reports its own body.
  EXPECT_EQ(std::find(robot_log.entered.begin(), robot_log.entered.end(), "robot"), robot_log.entered.end());
}

// ---------------------------------------------------------------------------------------------
// Lifetime

TEST(PhysicsLifetime, EngineWithLiveBodiesAndCollidersShutsDownCleanly) {
  // The second round builds a new engine in the same process after the first one is gone, so state
  // left over from the first would show up here. There are no expectations; the test passes if it
  // runs through.
  for (int round = 0; round < 2; ++round) {
    Engine engine;
    SceneManager::register_scene(0, "t", [](Scene& s) {
      s.create("ground").add<PlaneCollider>();
      GameObject& b = s.create("box");
      b.transform().local_position = {0, 1, 0};
      b.add<BoxCollider>();
      b.add<Rigidbody>();
      GameObject& keep = s.create("kept");
      keep.add<SphereCollider>().is_trigger = true;
      // The kept object outlives the reload, and the builder then creates another one, so the
      // engine also shuts down with a collider from an earlier load.
      SceneManager::dont_destroy_on_load(keep);
    });
    engine.load_scene_now(0);
    engine.run_frames(30);
    engine.load_scene_now(0);  // reload: the old scene's colliders leave first
    engine.run_frames(3);
  }
}

}  // namespace
}  // namespace mf
