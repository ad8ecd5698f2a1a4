// Scenery built once and shared by every load: the cache gives back the mesh of the same recipe
// and values, and builds anew for any other value; the game scene's second load builds nothing
// the first one did not already build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/board.h"
#include "art/mesh_builder.h"
#include "art/mesh_cache.h"
#include "art/units.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace mf {
namespace {

std::shared_ptr<const Mesh> boxes(int& builds, Vec3 size) {
  return art::cached_mesh(art::MeshKey("test boxes").add(size), [&] {
    ++builds;
    art::MeshBuilder b;
    b.box({0, 0, 0}, size);
    return b.build();
  });
}

TEST(MeshReuse, SameRecipeAndValuesShareOneMeshOthersGetTheirOwn) {
  int builds = 0;
  auto first = boxes(builds, {1, 2, 3});
  EXPECT_EQ(boxes(builds, {1, 2, 3}), first);
  EXPECT_EQ(builds, 1);
  auto other = boxes(builds, {1, 2, 3.0001f});
  EXPECT_NE(other, first);
  EXPECT_EQ(builds, 2);
  EXPECT_NE(other->bounds_max, first->bounds_max);
  // A recipe may itself take a mesh from the cache.
  int outer_builds = 0;
  auto outer = art::cached_mesh(art::MeshKey("test outer"), [&] {
    ++outer_builds;
    return boxes(builds, {9, 9, 9});
  });
  EXPECT_EQ(art::cached_mesh(art::MeshKey("test outer"), [&] { return first; }), outer);
  EXPECT_EQ(outer_builds, 1);
  // Negative zero is another value: nothing is rounded.
  EXPECT_NE(art::MeshKey("k").add(0.0f).text(), art::MeshKey("k").add(-0.0f).text());
}

MeshRenderer* renderer_of(Scene& scene, const char* name) {
  GameObject* o = scene.find(name);
  return o ? o->get<MeshRenderer>() : nullptr;
}

TEST(MeshReuse, AReloadSharesMeshesButNotMaterials) {
  Engine engine;
  SceneManager::register_scene(5, "scenery", [](Scene& s) {
    GameObject& back = s.create("back");
    art::build_backdrop(back, 1, {0, 0, 10}, {12, 20});
    GameObject& plate = s.create("plate");
    art::build_board_plate(plate, 5, 3, 2.2f);
  });
  engine.load_scene_now(5);
  Scene& first = SceneManager::active();
  auto scenery = renderer_of(first, "Scenery 0")->mesh;
  auto plate = renderer_of(first, "plate")->mesh;
  auto scenery_material = renderer_of(first, "Scenery 0")->materials.at(0);
  ASSERT_TRUE(scenery && plate);
  engine.load_scene_now(5);
  Scene& second = SceneManager::active();
  EXPECT_EQ(renderer_of(second, "Scenery 0")->mesh, scenery);
  EXPECT_EQ(renderer_of(second, "plate")->mesh, plate);
  EXPECT_NE(renderer_of(second, "Scenery 0")->materials.at(0), scenery_material)
      << "a scene may tint its materials; they stay its own";

  // Another theme, arena or board size is another mesh.
  GameObject& other = second.create("other");
  art::build_backdrop(other, 2, {0, 0, 10}, {12, 20});
  EXPECT_NE(other.find_child("Scenery")->find_child("Scenery 0")->get<MeshRenderer>()->mesh, scenery);
  GameObject& wider = second.create("wider");
  EXPECT_NE(art::build_board_plate(wider, 6, 3, 2.2f).mesh, plate);
}

TEST(MeshReuse, UnitControllersAreSharedPerKindAndRateOfFire) {
  auto slow = art::warrior_controller(4, 1.5f);
  EXPECT_EQ(art::warrior_controller(4, 1.5f), slow);
  EXPECT_NE(art::warrior_controller(4, 1.0f), slow);
  EXPECT_NE(art::warrior_controller(5, 1.5f), slow);
  EXPECT_NE(art::monster_controller(4, 1.5f), slow);
  // Kinds out of range are the nearest kind, as the models are.
  EXPECT_EQ(art::monster_controller(99, 1.0f), art::monster_controller(10, 1.0f));
  // The rate of fire still sets the length of "hit" and where its events fall.
  const AnimatorState* hit = nullptr;
  for (const AnimatorState& s : slow->layers.at(0).states)
    if (s.name == "hit") hit = &s;
  ASSERT_NE(hit, nullptr);
  EXPECT_FLOAT_EQ(hit->clip.length, 1.5f);
  ASSERT_FALSE(hit->clip.events.empty());
  EXPECT_FLOAT_EQ(hit->clip.events.front().time, 0.15f * 1.5f);
}


// A deferred mesh is made once, on the first read, and reads as the mesh its maker fills.
TEST(DeferredMesh, IsMadeOnceOnTheFirstRead) {
  int makes = 0;
  auto mesh = Mesh::deferred([&](Mesh& out) {
    ++makes;
    art::MeshBuilder b;
    out = *b.box({1, 0, 0}, {2, 2, 2}).build();
  });
  EXPECT_FALSE(mesh->made());
  EXPECT_EQ(makes, 0);
  EXPECT_EQ(mesh->ready().triangle_count(), 12u);
  EXPECT_EQ(mesh->bounds_max, Vec3(2, 1, 1));
  mesh->ready();
  EXPECT_EQ(makes, 1);
  EXPECT_TRUE(mesh->made());
}

// Scenery only the renderer reads: building a backdrop makes none of its patches, and each one
// has its triangles and bounds once drawing (or measuring) asks for them.
TEST(DeferredMesh, BackdropSceneryIsMadeWhenFirstWanted) {
  Engine engine;
  SceneManager::register_scene(6, "scenery", [](Scene& s) {
    for (int theme = 0; theme < art::kBackdropThemes; ++theme)
      art::build_backdrop(s.create("back" + std::to_string(theme)), theme, {0.5f, 0, 10.5f}, {12.5f, 20.5f});
  });
  engine.load_scene_now(6);
  Scene& scene = SceneManager::active();
  for (int theme = 0; theme < art::kBackdropThemes; ++theme) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    GameObject* scenery = scene.find("back" + std::to_string(theme) + "/Scenery");
    ASSERT_NE(scenery, nullptr);
    ASSERT_GT(scenery->children().size(), 3u);
    std::vector<MeshRenderer*> patches;
    for (GameObject* patch : scenery->children()) patches.push_back(patch->get<MeshRenderer>());
    for (MeshRenderer* r : patches) EXPECT_FALSE(r->mesh->made());
    Vec3 lo, hi;
    patches.front()->world_bounds(Mat4(1.0f), lo, hi);
    EXPECT_TRUE(patches.front()->mesh->made());
    EXPECT_FALSE(patches.back()->mesh->made()) << "each patch is made when it is wanted";
    for (MeshRenderer* r : patches) {
      const Mesh& m = r->mesh->ready();
      EXPECT_GT(m.triangle_count(), 0u);
      Mesh measured = m;
      measured.compute_bounds();
      EXPECT_EQ(measured.bounds_min, m.bounds_min);
      EXPECT_EQ(measured.bounds_max, m.bounds_max);
    }
    EXPECT_LT(lo.y, hi.y);
  }
}

}  // namespace
}  // namespace mf
