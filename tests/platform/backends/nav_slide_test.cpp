// A followed unit's new position slides the end of its chaser's corridor; when it stays in the
// corridor's last polygon the navigation does the slide itself. Its corridor must then be the
// library's own to the last bit (end point, polygons and their count), and wherever it declines,
// untouched.
#include <gtest/gtest.h>

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/backends/detour/navigation_state.h"
#include "platform/engine.h"
#include "platform/navigation.h"
#include "platform/scene.h"
#include "scenes/game/game_scene.h"
#include "scenes/scenes.h"
#include "tests/platform/backends/nav_state_support.h"

namespace mf {
namespace {

constexpr int kSceneIndex = 35;
constexpr int kCorridorSize = 256;  // as the crowd's

void levels_scene(Scene& s) {
  auto add_box = [&s](const char* name, Vec3 at, Vec3 size, Vec3 euler) {
    GameObject& o = s.create(name);
    o.transform().local_position = at;
    o.transform().set_euler_angles(euler);
    o.add<NavMeshSource>().size = size;
  };
  add_box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20}, Vec3(0.0f));
  add_box("Block", {5, 0.5f, 5}, {4, 1.0f, 4}, Vec3(0.0f));
  add_box("Ramp", {-5, 0.6f, 4}, {3, 0.2f, 6}, {12.0f, 0, 0});
  add_box("Bridge", {-4, 2.4f, -5}, {8, 0.2f, 2}, Vec3(0.0f));
}

struct Corridor {
  dtPathCorridor corridor;
  explicit Corridor(Vec3 target, const std::vector<dtPolyRef>& path) {
    corridor.init(kCorridorSize);
    corridor.setCorridor(&target.x, path.data(), static_cast<int>(path.size()));
  }
  std::vector<dtPolyRef> path() const {
    return {corridor.getPath(), corridor.getPath() + corridor.getPathCount()};
  }
  Vec3 target() const { return {corridor.getTarget()[0], corridor.getTarget()[1], corridor.getTarget()[2]}; }
};

// Where a followed unit may go next from `from`: a grid around it out to the slide's reach, at a
// few heights, and the corners and edge middles of its polygon, on them and a hair to each side.
std::vector<Vec3> next_positions(const dtMeshTile& tile, const dtPoly& poly, Vec3 from) {
  std::vector<Vec3> out;
  for (float dy : {0.0f, 0.3f, -0.2f})
    for (float dx = -1.5f; dx <= 1.5f; dx += 0.23f)
      for (float dz = -1.5f; dz <= 1.5f; dz += 0.29f) out.push_back(from + Vec3(dx, dy, dz));
  for (int k = 0; k < poly.vertCount; ++k) {
    const float* a = &tile.verts[3 * poly.verts[k]];
    const float* b = &tile.verts[3 * poly.verts[(k + 1) % poly.vertCount]];
    const Vec3 va(a[0], a[1], a[2]), mid = 0.5f * (va + Vec3(b[0], b[1], b[2]));
    for (float side : {0.0f, 1e-4f, -1e-4f, 0.01f, -0.01f}) {
      out.push_back(va + Vec3(side, 0, side));
      out.push_back(mid + Vec3(side, 0, -side));
    }
  }
  return out;
}

Vec3 middle(const dtMeshTile& tile, const dtPoly& poly) {
  Vec3 sum(0.0f);
  for (int k = 0; k < poly.vertCount; ++k) {
    const float* v = &tile.verts[3 * poly.verts[k]];
    sum += Vec3(v[0], v[1], v[2]);
  }
  return sum / static_cast<float>(poly.vertCount);
}

struct SlideCase {
  const char* name;
  int scene;
};

TEST(NavigationSlide, TheShortSlideLeavesTheCorridorAsTheLibrarysOwn) {
  Engine engine;
  SceneManager::register_scene(kSceneIndex, "slide levels", levels_scene);
  scenes::register_all_scenes();
  const SlideCase cases[] = {{"levels", kSceneIndex}, {"board", kGameSceneIndex}};
  for (const SlideCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine.load_scene_now(c.scene);
    NavigationState state;
    ASSERT_TRUE(test::take_fresh_bake(state, engine.navigation().settings));
    const dtMeshTile* tile = test::only_tile(state);
    ASSERT_TRUE(tile);
    const dtPolyRef base = state.mesh->getPolyRefBase(tile);
    int shortcuts = 0, declined = 0;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      const dtPolyRef last = base | static_cast<dtPolyRef>(i);
      const dtPolyRef other = base | static_cast<dtPolyRef>((i + 1) % tile->header->polyCount);
      const Vec3 from = middle(*tile, poly);
      // The last polygon alone, behind another, and visited twice (the slide cuts after the first).
      const std::vector<std::vector<dtPolyRef>> paths = {{last}, {other, last}, {last, other, last}};
      for (const std::vector<dtPolyRef>& path : paths)
        for (const Vec3& to : next_positions(*tile, poly, from)) {
          Corridor library(from, path), ours(from, path), told(from, path);
          const bool slid = library.corridor.moveTargetPosition(&to.x, state.query.get(), &state.filter);
          if (!state.slide_within_last_polygon(ours.corridor, to)) {
            ++declined;
            EXPECT_EQ(ours.path(), path);
            EXPECT_TRUE(same_bits(ours.target(), from));
            // Told that another polygon holds the point, it still tests the last one.
            EXPECT_FALSE(state.slide_within_last_polygon(told.corridor, to, other));
            continue;
          }
          ++shortcuts;
          ASSERT_TRUE(slid) << to.x << " " << to.y << " " << to.z;
          ASSERT_EQ(ours.path(), library.path()) << to.x << " " << to.y << " " << to.z;
          ASSERT_TRUE(same_bits(ours.target(), library.target())) << to.x << " " << to.y << " " << to.z;
          // Told that the last polygon holds the point, it answers the same.
          ASSERT_TRUE(state.slide_within_last_polygon(told.corridor, to, last));
          ASSERT_EQ(told.path(), library.path());
          ASSERT_TRUE(same_bits(told.target(), library.target()));
        }
    }
    EXPECT_GT(shortcuts, 1000);
    EXPECT_GT(declined, 1000);
  }
}

// Neither a target nor a corridor end that is not a number is slid; nor is an empty corridor.
TEST(NavigationSlide, DeclinesWhatTheLibraryRefuses) {
  Engine engine;
  SceneManager::register_scene(kSceneIndex, "slide levels", levels_scene);
  engine.load_scene_now(kSceneIndex);
  NavigationState state;
  ASSERT_TRUE(test::take_fresh_bake(state, engine.navigation().settings));
  const dtMeshTile* tile = test::only_tile(state);
  ASSERT_TRUE(tile);
  const dtPolyRef first = state.mesh->getPolyRefBase(tile);
  const Vec3 from = middle(*tile, tile->polys[0]);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    Vec3 from, to;
    std::vector<dtPolyRef> path;
  } const cases[] = {
      {"target not a number", from, {nan, from.y, from.z}, {first}},
      {"end not a number", {from.x, nan, from.z}, from, {first}},
      {"stale polygon", from, from, {first ^ (1u << 31)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Corridor ours(c.from, c.path);
    EXPECT_FALSE(state.slide_within_last_polygon(ours.corridor, c.to));
    EXPECT_EQ(ours.path(), c.path);
  }
  dtPathCorridor empty;
  empty.init(kCorridorSize);
  EXPECT_FALSE(state.slide_within_last_polygon(empty, from));
}

}  // namespace
}  // namespace mf
