// A scene load bakes its nav-mesh again; the same walkable geometry gives back the mesh of the
// last bake, and any change to it (a blocker, a moved source, other settings) gives a new one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/engine.h"
#include "platform/navigation.h"
#include "platform/scene.h"

namespace mf {
namespace {

constexpr int kSceneIndex = 32;

struct Walkable {
  Vec3 floor_at{0, -0.1f, 0};
  bool wall = false;
};

void build(Scene& s, const Walkable& w) {
  GameObject& floor = s.create("Floor");
  floor.transform().local_position = w.floor_at;
  floor.add<NavMeshSource>().size = {20, 0.2f, 20};
  if (!w.wall) return;
  GameObject& wall = s.create("Wall");
  wall.transform().local_position = w.floor_at + Vec3(0, 1.1f, 0);
  wall.add<NavMeshBlocker>().size = {2, 2, 12};
}

class NavigationReloadTest : public ::testing::Test {
 protected:
  Engine engine;

  void load(Walkable w) {
    SceneManager::register_scene(kSceneIndex, "navigation reload", [w](Scene& s) { build(s, w); });
    engine.load_scene_now(kSceneIndex);
  }
  // Where an agent trying to stand in the middle of the floor is put.
  Vec3 centre() { return engine.navigation().nearest_point(Vec3(0.2f, 0, 0) + Vec3(0, last_floor_y_, 0)).value(); }
  float last_floor_y_ = 0;
};

TEST_F(NavigationReloadTest, EachLoadGetsTheMeshOfItsOwnGeometry) {
  load({});
  ASSERT_TRUE(engine.navigation().has_mesh());
  const int open_polygons = engine.navigation().polygon_count();
  EXPECT_LT(std::abs(centre().x - 0.2f), 0.05f);

  load({.wall = true});
  ASSERT_TRUE(engine.navigation().has_mesh());
  EXPECT_NE(engine.navigation().polygon_count(), open_polygons);
  EXPECT_GE(std::abs(centre().x), 1.0f + 0.45f) << "the wall's hole, not the open floor of the last load";

  load({});
  EXPECT_EQ(engine.navigation().polygon_count(), open_polygons);
  EXPECT_LT(std::abs(centre().x - 0.2f), 0.05f);

  last_floor_y_ = 3.0f;
  load({.floor_at = {0, 2.9f, 0}});
  EXPECT_NEAR(centre().y, 3.0f, 0.25f) << "the raised floor, not the one of the same shape below";

  engine.navigation().settings.agent_radius = 2.0f;
  last_floor_y_ = 0;
  load({.wall = true});
  EXPECT_GE(std::abs(centre().x), 1.0f + 1.9f) << "the wider agents' bigger hole";
}

TEST_F(NavigationReloadTest, AgentsWalkOnAReusedMesh) {
  load({});
  load({});
  GameObject& unit = SceneManager::active().create("Unit");
  unit.transform().set_position({-5, 0, -5});
  NavMeshAgent& agent = unit.add<NavMeshAgent>();
  ASSERT_TRUE(agent.set_destination({5, 0, 5}));
  for (int i = 0; i < 60 * 10 && !(agent.remaining_distance() < 0.2f); ++i) engine.frame();
  EXPECT_LT(glm::distance(agent.transform().position(), Vec3(5, 0, 5)), 0.3f);
}

}  // namespace
}  // namespace mf
