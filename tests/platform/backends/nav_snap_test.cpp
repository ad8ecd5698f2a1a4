// The navigation's nearest-point search answers from a thin column through the point when it
// can; its answers must be those of the full search box, polygon and point to the last bit, on
// a flat floor, a raised block, a ramp and a bridge over the floor, and on the game's board.
#include <gtest/gtest.h>

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/detour/detour_handles.h"
#include "platform/backends/detour/nav_geometry.h"
#include "platform/backends/detour/nav_mesh_bake.h"
#include "platform/backends/detour/navigation_state.h"
#include "platform/engine.h"
#include "platform/navigation.h"
#include "platform/scene.h"
#include "scenes/game/game_scene.h"
#include "scenes/scenes.h"
#include "tests/platform/backends/nav_state_support.h"

namespace mf {
namespace {

constexpr int kSceneIndex = 33;
constexpr float kReach = 5.0f;  // what destinations and warps search

void add_box(Scene& s, const char* name, Vec3 at, Vec3 size, Vec3 euler = Vec3(0.0f)) {
  GameObject& o = s.create(name);
  o.transform().local_position = at;
  o.transform().set_euler_angles(euler);
  o.add<NavMeshSource>().size = size;
}

void levels_scene(Scene& s) {
  add_box(s, "Floor", {0, -0.1f, 0}, {20, 0.2f, 20});
  add_box(s, "Block", {5, 0.5f, 5}, {4, 1.0f, 4});                  // too high to climb onto
  add_box(s, "Ramp", {-5, 0.6f, 4}, {3, 0.2f, 6}, {12.0f, 0, 0});  // a slope up from the floor
  add_box(s, "Bridge", {-4, 2.4f, -5}, {8, 0.2f, 2});               // a second layer above the floor
}

// Compares the engine's answer with the full box search on the same mesh for a grid of points at
// several heights, and for points already on the mesh (where a chased unit stands).
void expect_same_answers(Engine& engine) {
  ASSERT_TRUE(engine.navigation().has_mesh());
  detour::BakedNavMesh baked = detour::bake_nav_mesh(detour::collect_scene_geometry(), engine.navigation().settings);
  ASSERT_TRUE(baked.mesh);
  detour::QueryPtr query(dtAllocNavMeshQuery());
  ASSERT_TRUE(dtStatusSucceed(query->init(baked.mesh.get(), 256)));
  dtQueryFilter filter;
  filter.setIncludeFlags(detour::kWalkableFlag);
  const float reach[3] = {kReach, kReach, kReach};
  int compared = 0, on_mesh = 0;
  auto full = [&](Vec3 p, Vec3& found) {
    dtPolyRef ref = 0;
    query->findNearestPoly(&p.x, reach, &filter, &ref, &found.x);
    return ref;
  };
  for (float y : {-0.3f, 0.0f, 0.05f, 0.35f, 0.9f, 1.0f, 1.6f, 2.5f, 3.2f})
    for (float x = -11.0f; x <= 11.0f; x += 0.37f)
      for (float z = -11.0f; z <= 11.0f; z += 0.41f) {
        const Vec3 p(x, y, z);
        Vec3 expected(0.0f);
        const bool found = full(p, expected) != 0;
        const std::optional<Vec3> got = engine.navigation().nearest_point(p, kReach);
        ASSERT_EQ(got.has_value(), found) << p.x << " " << p.y << " " << p.z;
        ++compared;
        if (!got) continue;
        ASSERT_EQ(*got, expected) << p.x << " " << p.y << " " << p.z;
        // Asked again from where it landed, as a unit chasing another asks for its position.
        const std::optional<Vec3> again = engine.navigation().nearest_point(*got, kReach);
        Vec3 expected_again(0.0f);
        ASSERT_NE(full(*got, expected_again), 0u);
        ASSERT_TRUE(again.has_value());
        ASSERT_EQ(*again, expected_again) << got->x << " " << got->y << " " << got->z;
        ++on_mesh;
      }
  EXPECT_GT(compared, 1000);
  EXPECT_GT(on_mesh, 500);
}

TEST(NavigationSnap, TheColumnSearchAnswersAsTheFullBoxOnFloorsBlocksRampsAndBridges) {
  Engine engine;
  SceneManager::register_scene(kSceneIndex, "snap levels", levels_scene);
  engine.load_scene_now(kSceneIndex);
  expect_same_answers(engine);
}

TEST(NavigationSnap, TheColumnSearchAnswersAsTheFullBoxOnTheGameBoard) {
  Engine engine;
  scenes::register_all_scenes();
  engine.load_scene_now(kGameSceneIndex);
  expect_same_answers(engine);
}

// A shelf 0.6 above the floor it stands over, with headroom enough under it for the floor there to
// be walked on too: a point between the two is within climbing height of both, at distance 0.
void shelf_scene(Scene& s) {
  add_box(s, "Floor", {0, -0.1f, 0}, {20, 0.2f, 20});
  add_box(s, "Shelf", {2, 0.5f, 2}, {4, 0.1f, 4});
}

struct HintCase {
  const char* name;
  int scene;
  NavMeshSettings settings;
};

NavMeshSettings low_headroom() {
  NavMeshSettings s;
  s.cell_height = 0.1f;
  s.agent_height = 0.2f;
  return s;
}

// Where a unit is asked to go: a grid at several heights, and the corners and edge middles of
// every polygon (just on them, and a little to each side), where neighbours tie.
std::vector<Vec3> probes(const dtMeshTile& tile) {
  std::vector<Vec3> out;
  for (float y : {-0.3f, 0.0f, 0.05f, 0.2f, 0.35f, 0.9f, 1.6f, 2.5f, 3.2f})
    for (float x = -11.0f; x <= 11.0f; x += 0.37f)
      for (float z = -11.0f; z <= 11.0f; z += 0.41f) out.emplace_back(x, y, z);
  for (int i = 0; i < tile.header->polyCount; ++i) {
    const dtPoly& p = tile.polys[i];
    for (int k = 0; k < p.vertCount; ++k) {
      const float* a = &tile.verts[3 * p.verts[k]];
      const float* b = &tile.verts[3 * p.verts[(k + 1) % p.vertCount]];
      const Vec3 va(a[0], a[1], a[2]), mid = 0.5f * (va + Vec3(b[0], b[1], b[2]));
      out.push_back(va);
      for (float side : {0.0f, 0.004f, -0.004f, 0.02f, -0.02f}) out.push_back(mid + Vec3(side, 0.1f, side));
    }
  }
  return out;
}

// A hinted polygon answers alone only where the full box search gives that very polygon and
// point: checked for the polygon the point lies on, the previous point's polygon and, for every
// seventh point, every polygon of the mesh. One state takes each case's mesh in turn (a later
// mesh must not be judged by what was worked out for an earlier one).
TEST(NavigationSnap, AHintedPolygonAnswersAsTheFullBox) {
  Engine engine;
  SceneManager::register_scene(kSceneIndex, "snap levels", levels_scene);
  SceneManager::register_scene(kSceneIndex + 1, "snap shelf", shelf_scene);
  scenes::register_all_scenes();
  const HintCase cases[] = {
      {"levels", kSceneIndex, {}},
      {"board", kGameSceneIndex, {}},
      {"shelf", kSceneIndex + 1, low_headroom()},
      {"levels again", kSceneIndex, {}},
  };
  NavigationState state;
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine.navigation().settings = c.settings;
    engine.load_scene_now(c.scene);
    ASSERT_TRUE(test::take_fresh_bake(state, c.settings));
    const dtNavMesh& mesh = *state.mesh;
    const dtMeshTile* tile = test::only_tile(state);
    ASSERT_TRUE(tile);
    const Vec3 reach(kReach);
    int shortcuts = 0, declined = 0;
    auto check = [&](Vec3 p, dtPolyRef hint, dtPolyRef want, Vec3 want_point) {
      dtPolyRef ref = 0;
      Vec3 got(0.0f);
      if (!state.snap_on(hint, p, reach, ref, got)) {
        ++declined;
        return;
      }
      ++shortcuts;
      ASSERT_EQ(ref, want) << p.x << " " << p.y << " " << p.z << " hint " << hint;
      ASSERT_TRUE(same_bits(got, want_point)) << p.x << " " << p.y << " " << p.z << " hint " << hint;
      // The corridor's slide takes this for known: the point lies in its polygon by the library's test.
      const dtPoly* poly = nullptr;
      const dtMeshTile* its_tile = nullptr;
      mesh.getTileAndPolyByRefUnsafe(ref, &its_tile, &poly);
      float corners[DT_VERTS_PER_POLYGON * 3];
      for (int k = 0; k < poly->vertCount; ++k) dtVcopy(&corners[3 * k], &its_tile->verts[3 * poly->verts[k]]);
      ASSERT_TRUE(dtPointInPolygon(&got.x, corners, poly->vertCount)) << p.x << " " << p.y << " " << p.z;
    };
    dtPolyRef previous = 0;
    int step = 0;
    for (const Vec3& p : probes(*tile)) {
      dtPolyRef want = 0;
      Vec3 want_point(0.0f);
      state.query->findNearestPoly(&p.x, &reach.x, &state.filter, &want, &want_point.x);
      if (want == 0) continue;
      check(p, want, want, want_point);
      if (previous != 0) check(p, previous, want, want_point);
      previous = want;
      if (++step % 7 == 0)
        for (int i = 0; i < tile->header->polyCount; ++i)
          check(p, mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(i), want, want_point);
    }
    EXPECT_GT(shortcuts, 1000);
    EXPECT_GT(declined, 1000);
  }
}

// A search smaller than the column is the caller's own and is searched as asked.
TEST(NavigationSnap, ASmallSearchFindsNothingFarAway) {
  Engine engine;
  SceneManager::register_scene(kSceneIndex, "snap levels", levels_scene);
  engine.load_scene_now(kSceneIndex);
  EXPECT_FALSE(engine.navigation().nearest_point({0, 3.0f, 0}, 0.1f).has_value());
  EXPECT_TRUE(engine.navigation().nearest_point({0, 0.05f, 0}, 0.1f).has_value());
}

// A point with a coordinate that is not a number lies on no polygon, as the library's own
// closest-point search says, whichever polygon is hinted: its height cannot be compared.
TEST(NavigationSnap, APointThatIsNotANumberIsOnNoPolygon) {
  Engine engine;
  scenes::register_all_scenes();
  engine.load_scene_now(kGameSceneIndex);
  NavigationState state;
  ASSERT_TRUE(test::take_fresh_bake(state, engine.navigation().settings));
  const dtNavMesh& mesh = *state.mesh;
  const dtMeshTile* tile = test::only_tile(state);
  ASSERT_TRUE(tile);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < tile->header->polyCount; ++i) {
    const dtPolyRef hint = mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(i);
    Vec3 middle(0.0f);
    const dtPoly& p = tile->polys[i];
    for (int k = 0; k < p.vertCount; ++k) middle += Vec3(tile->verts[3 * p.verts[k]], tile->verts[3 * p.verts[k] + 1],
                                                         tile->verts[3 * p.verts[k] + 2]);
    middle /= static_cast<float>(p.vertCount);
    for (const Vec3 point : {Vec3(nan, middle.y, middle.z), Vec3(middle.x, nan, middle.z), Vec3(middle.x, middle.y, nan)}) {
      dtPolyRef ref = 0;
      Vec3 found(0.0f);
      EXPECT_FALSE(state.snap_on(hint, point, Vec3(kReach), ref, found)) << "polygon " << i;
    }
  }
}

}  // namespace
}  // namespace mf
