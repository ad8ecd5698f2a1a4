// The scenery around the arena: in pieces, and nothing tall between the camera and the board.
#include <gtest/gtest.h>

#include <cmath>

#include "art/board.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace mf {
namespace {

TEST(BackdropTest, NothingTallStandsInFrontOfTheArena) {
  Engine engine;
  const Vec3 centre{0, 0, 4.5f};
  const Vec2 arena{16, 26};
  SceneManager::register_scene(5, "backdrops", [&](Scene& s) {
    for (int theme = 0; theme < art::kBackdropThemes; ++theme)
      art::build_backdrop(s.create("theme " + std::to_string(theme)), theme, centre, arena);
  });
  engine.load_scene_now(5);
  for (int theme = 0; theme < art::kBackdropThemes; ++theme) {
    GameObject* scenery = SceneManager::active().find("theme " + std::to_string(theme))->find_child("Scenery");
    ASSERT_TRUE(scenery);
    int pieces = 0, front_low = 0;
    float tallest_in_front = 0;
    for (GameObject* piece : scenery->children()) {
      const MeshRenderer* r = piece->get<MeshRenderer>();
      ASSERT_TRUE(r && r->mesh);
      ++pieces;
      for (const Vec3& p : r->mesh->ready().positions) {
        // Two units inside the kept-clear ground: a tree just outside may lean its crown over.
        const bool in_front = p.z < centre.z - arena.y * 0.5f - 2.0f && std::abs(p.x - centre.x) < arena.x * 0.5f + 4.0f;
        if (!in_front) continue;
        tallest_in_front = std::max(tallest_in_front, p.y);
        ++front_low;
      }
    }
    EXPECT_GT(pieces, 4) << "theme " << theme << " comes in patches";
    EXPECT_LT(tallest_in_front, 1.2f) << "theme " << theme;
    EXPECT_GT(front_low, 0) << "theme " << theme << ": the ground in front is not bare";
  }
}

}  // namespace
}  // namespace mf
