// Transforms, Euler angles, look-at and camera rays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/scene.h"

namespace mf {
namespace {

void expect_near(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformEuler, RoundTripsAndTurnsLikeAnEditor) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 90, 0}, {1, 0, 0}},    // yaw right
      {{0, 270, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},   // pitch down
      {{30, 45, 10}, {}},
  };
  for (const Case& c : cases) {
    Quat q = quat_from_euler(c.euler);
    if (c.forward != Vec3(0)) expect_near(q * kForward, c.forward);
    expect_near(euler_from_quat(q), c.euler, 1e-2f);
  }
}

TEST(TransformHierarchy, WorldAndLocalStayConsistentWhenReparenting) {
  Engine engine;
  Scene& s = SceneManager::active();
  GameObject& parent = s.create("parent");
  parent.transform().local_position = {5, 0, 0};
  parent.transform().set_local_euler_angles({0, 90, 0});
  parent.transform().local_scale = Vec3(2);
  GameObject& child = s.create("child", &parent);
  child.transform().local_position = {0, 0, 1};
  expect_near(child.transform().position(), {7, 0, 0});
  expect_near(child.transform().forward(), {1, 0, 0});
  child.transform().set_position({0, 3, 0});
  expect_near(child.transform().position(), {0, 3, 0});
  child.transform().set_parent(nullptr);
  expect_near(child.transform().position(), {0, 3, 0});
  expect_near(child.transform().forward(), {1, 0, 0});
  expect_near(child.transform().local_scale, {2, 2, 2});
  child.transform().set_parent(&parent.transform(), false);
  expect_near(child.transform().local_position, {0, 3, 0});
  expect_near(child.transform().position(), {5, 6, 0});  // under the scaled, turned parent
  child.transform().look_at(child.transform().position() + Vec3(0, 0, 10));
  expect_near(child.transform().forward(), {0, 0, 1});
}

// Placing children in world space under parents that take turns and move in between: every
// child lands where it was put, whichever parent was inverted last.
TEST(TransformHierarchy, SetPositionLandsWhereAskedUnderParentsThatTakeTurnsAndMove) {
  Engine engine;
  Scene& s = SceneManager::active();
  GameObject* parents[3];
  for (int p = 0; p < 3; ++p) {
    parents[p] = &s.create("parent");
    parents[p]->transform().local_position = {float(p), 0, 0};
    parents[p]->transform().set_local_euler_angles({0, 40.0f * float(p), 0});
    parents[p]->transform().local_scale = Vec3(1.0f + float(p));
  }
  for (int i = 0; i < 12; ++i) {
    GameObject& parent = *parents[i % 3];
    if (i % 4 == 0) parent.transform().local_position += Vec3(0.5f, 0.25f, -1.0f);
    GameObject& child = s.create("child", &parent);
    const Vec3 at{float(i), 1.0f, -float(i) * 0.5f};
    child.transform().set_position(at);
    expect_near(child.transform().position(), at);
  }
}

// The products of the local matrices and rotations up to the root, worked out here every time.
Mat4 world_by_hand(const Transform& t) {
  Mat4 m = t.local_matrix();
  for (const Transform* p = t.parent(); p; p = p->parent()) m = p->local_matrix() * m;
  return m;
}
Quat rotation_by_hand(const Transform& t) {
  Quat q = t.local_rotation;
  for (const Transform* p = t.parent(); p; p = p->parent()) q = p->local_rotation * q;
  return q;
}

// World matrices, their inverses and world rotations are asked for again and again while the
// places up the chain change one at a time: each answer is what the places as they are now give,
// bit for bit, however deep the chain, whichever level is asked first, and after a reparenting or
// a new object made where a destroyed one was.
TEST(TransformHierarchy, WorldAnswersFollowEveryChangeUpTheChain) {
  Engine engine;
  Scene& s = SceneManager::active();
  std::vector<GameObject*> chain{&s.create("level 0")};
  for (int i = 1; i < 11; ++i) {
    chain.push_back(&s.create("level " + std::to_string(i), chain.back()));
    chain.back()->transform().local_position = {0.5f, 0.25f * float(i), -0.125f};
    chain.back()->transform().set_local_euler_angles({5.0f * float(i), 20.0f, 0});
  }
  GameObject& other_root = s.create("other root");
  other_root.transform().local_position = {3, 0, 1};
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"nothing", [] {}},
      {"the root moves", [&] { chain[0]->transform().local_position.x += 1.0f; }},
      {"a middle level turns", [&] { chain[5]->transform().local_rotation *= quat_from_euler({0, 33, 0}); }},
      {"a middle level only moves", [&] { chain[4]->transform().local_position.z += 0.5f; }},
      {"the parent grows", [&] { chain[9]->transform().local_scale *= 1.5f; }},
      {"the root's position goes back to its first bits", [&] { chain[0]->transform().local_position.x -= 1.0f; }},
      {"a coordinate goes to zero", [&] { chain[2]->transform().local_position.x = 0.0f; }},
      {"and to minus zero", [&] { chain[2]->transform().local_position.x = -0.0f; }},
      {"the third level moves to another root", [&] { chain[3]->transform().set_parent(&other_root.transform(), false); }},
      {"the other root turns", [&] { other_root.transform().set_local_euler_angles({0, 90, 0}); }},
      // The allocator mostly hands the new level the destroyed one's memory: the same address and
      // the same place, under another parent.
      {"a level is destroyed and another made at its place under the other root",
       [&] {
         GameObject& gone = *chain[7];
         const Vec3 position = gone.transform().local_position, scale = gone.transform().local_scale;
         const Quat rotation = gone.transform().local_rotation;
         chain[8]->transform().set_parent(&other_root.transform(), false);
         destroy(gone, 0);
         engine.frame();
         chain[7] = &s.create("level 7 again", &other_root);
         chain[7]->transform().local_position = position;
         chain[7]->transform().local_rotation = rotation;
         chain[7]->transform().local_scale = scale;
         chain[8]->transform().set_parent(&chain[7]->transform(), false);
       }},
      // Places kept as they were, across a link that changed.
      {"a middle level becomes a root", [&] { chain[6]->transform().set_parent(nullptr, false); }},
      {"the root goes under a new object nobody asked about",
       [&] {
         GameObject& holder = s.create("holder");
         holder.transform().local_position = {0, 2, 0};
         chain[0]->transform().set_parent(&holder.transform(), false);
       }},
  };
  auto ask = [&](std::size_t level) {
    const Transform& t = chain[level]->transform();
    for (int time = 1; time <= 2; ++time) {
      SCOPED_TRACE("level " + std::to_string(level) + ", asked " + std::to_string(time) + " times");
      const Mat4 world = t.local_to_world(), fresh = world_by_hand(t);
      EXPECT_TRUE(same_bits(world, fresh));
      const Mat4 inverse = t.world_to_local(), fresh_inverse = glm::inverse(fresh);
      EXPECT_TRUE(same_bits(inverse, fresh_inverse));
      EXPECT_TRUE(same_bits(t.rotation(), rotation_by_hand(t)));
      const Vec3 position = t.parent() ? Vec3(world_by_hand(*t.parent()) * Vec4(t.local_position, 1.0f)) : t.local_position;
      EXPECT_TRUE(same_bits(t.position(), position));
    }
  };
  // The second time round, what each case changes is asked of the leaves first.
  for (const bool leaves_first : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (leaves_first ? ", the leaves asked first" : ", the root asked first"));
      c.change();
      for (std::size_t i = 0; i < chain.size(); ++i) ask(leaves_first ? chain.size() - 1 - i : i);
    }
  }
}

// A kept place is compared a word at a time with the fields as they are: a change of any one bit
// of any of the ten values is seen, and the same bits match, even a NaN's.
TEST(TransformPlace, AKeptPlaceMatchesTheFieldsOnlyWhileEveryBitIsTheSame) {
  Engine engine;
  Transform& t = SceneManager::active().create("placed").transform();
  t.local_position = {1.5f, -2.25f, 0.0f};
  t.local_rotation = quat_from_euler({10, 20, 30});
  t.local_scale = {1, 2, std::nanf("")};
  const LocalPlace kept(t);
  EXPECT_TRUE(kept.same_as(t));
  float* const values[] = {&t.local_position.x, &t.local_position.y, &t.local_position.z, &t.local_rotation.w,
                           &t.local_rotation.x, &t.local_rotation.y,  &t.local_rotation.z, &t.local_scale.x,
                           &t.local_scale.y,    &t.local_scale.z};
  struct Change {
    const char* what;
    float (*to)(float);
  };
  const Change changes[] = {
      {"the sign", [](float v) { return -v; }},  // 0 to -0 too, and a NaN's sign bit
      {"the lowest bit", [](float v) {
         std::uint32_t bits;
         std::memcpy(&bits, &v, sizeof bits);
         bits ^= 1u;
         std::memcpy(&v, &bits, sizeof bits);
         return v;
       }},
  };
  for (std::size_t i = 0; i < std::size(values); ++i) {
    for (const Change& c : changes) {
      SCOPED_TRACE("value " + std::to_string(i) + ", " + c.what);
      const float was = *values[i];
      *values[i] = c.to(was);
      EXPECT_FALSE(kept.same_as(t));
      *values[i] = was;
      EXPECT_TRUE(kept.same_as(t));
    }
  }
}

TEST(TransformPlacing, AParentSideSharedByChildrenPlacesThemToTheSameBitsAsThePlainForms) {
  Engine engine;
  Scene& s = SceneManager::active();
  GameObject& root = s.create("root");
  GameObject& turned = s.create("turned", &root);
  turned.transform().local_position = {1.25f, 0.5f, -3};
  turned.transform().set_local_euler_angles({0, 37, 0});
  turned.transform().local_scale = Vec3(1.3f);
  GameObject& deep = s.create("deep", &turned);
  deep.transform().local_position = {0.1f, 0, 0.7f};
  deep.transform().set_local_euler_angles({3, 211, 1});
  const Vec3 world{2.3f, 0.05f, -1.7f};
  const Quat facing = quat_from_euler({0, 123.4f, 0});
  for (GameObject* parent : {static_cast<GameObject*>(nullptr), &root, &turned, &deep}) {
    SCOPED_TRACE(parent ? parent->name : "none");
    GameObject& plain = s.create("plain", parent);
    GameObject& shared = s.create("shared", parent);
    plain.transform().set_position(world);
    plain.transform().set_rotation(facing);
    const Transform::ParentSide side = Transform::parent_side(parent ? &parent->transform() : nullptr);
    shared.transform().set_position(world, side);
    shared.transform().set_rotation(facing, side);
    EXPECT_TRUE(same_bits(plain.transform().local_position, shared.transform().local_position));
    EXPECT_TRUE(same_bits(plain.transform().local_rotation, shared.transform().local_rotation));
  }
}

TEST(CameraRay, CentreRayGoesAlongForwardAndProjectsBack) {
  Engine engine;  // 1080 x 1920 headless screen
  Scene& s = SceneManager::active();
  GameObject& cam_obj = s.create("cam");
  cam_obj.tag = "MainCamera";
  cam_obj.transform().local_position = {0, 10, -10};
  cam_obj.transform().look_at({0, 0, 0});
  Camera& cam = cam_obj.add<Camera>();
  EXPECT_EQ(Camera::main(), &cam);
  Ray centre = cam.screen_point_to_ray({540, 960});
  expect_near(centre.direction, glm::normalize(Vec3(0, -10, 10)));
  for (Vec3 p : {Vec3(0, 0, 0), Vec3(2, 0, 1), Vec3(-3, 1, 2)}) {
    Vec3 sp = cam.world_to_screen_point(p);
    EXPECT_GT(sp.z, 0);
    Ray r = cam.screen_point_to_ray({sp.x, sp.y});
    Vec3 to_p = p - r.origin;
    float along = glm::dot(to_p, r.direction);
    expect_near(r.point_at(along), p, 1e-2f);
  }
  // A point to the right of centre lands right of the middle of the screen, above it higher.
  EXPECT_GT(cam.world_to_screen_point({2, 0, 0}).x, 540);
  EXPECT_LT(cam.world_to_screen_point({0, 0, 3}).y, 960);
}

}  // namespace
}  // namespace mf
