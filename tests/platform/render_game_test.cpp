// The game scene as a player sees it, rendered offscreen: the board and its units where the
// camera puts them, the highlight under a drag, and the coin texts of a battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "scenes/game/game_scene_layout.h"
#include "scenes/scenes.h"
#include "tests/platform/prefs_support.h"
#include "tests/platform/render_support.h"

namespace mf {
namespace {

constexpr Vec3 kCoinText{1.0f, 0.85f, 0.1f};

class RenderGameTest : public ::testing::Test {
 protected:
  // A store of its own: tests running side by side must not load each other's saved boards.
  EngineConfig config() const {
    EngineConfig c;
    c.data_dir = folder.path();
    return c;
  }

  void SetUp() override {
    if (!view.ok()) GTEST_SKIP() << "no offscreen GL here";
    scenes::register_all_scenes();
    engine.load_scene_now(1);
    run("step 5");
  }

  void run(const std::string& line) { ASSERT_NE(script.run_line(line, 1), ScriptRunner::Status::SyntaxError) << line; }

  // Picture pixels (540 x 960) of a world point; the screen is the 1080 x 1920 reference one.
  Vec2 on_picture(Vec3 world) const {
    const Vec3 s = Camera::main()->world_to_screen_point(world);
    return Vec2(s.x, s.y) * (540.0f / Screen::width());
  }
  Vec2 on_reference(Vec3 world) const {
    const Vec3 s = Camera::main()->world_to_screen_point(world);
    return Screen::screen_to_reference({s.x, s.y});
  }

  static float share_near(const testing::Picture& p, Vec3 colour, float tolerance, Vec2 centre, int half) {
    return p.share_near(colour, tolerance, static_cast<int>(centre.x) - half, static_cast<int>(centre.y) - half,
                        static_cast<int>(centre.x) + half, static_cast<int>(centre.y) + half);
  }

  test::TempFolder folder;
  Engine engine{config()};
  testing::OffscreenRenderer view{engine};
  ScriptRunner script{engine, [](const Json&) {}};
};

TEST_F(RenderGameTest, BoardAndFirstUnitsAreWhereTheCameraPutsThem) {
  const testing::Picture p = view.capture("game_board");
  // Not blank: a real picture has many colours.
  std::set<int> colours;
  for (int y = 0; y < p.height; y += 7)
    for (int x = 0; x < p.width; x += 7) {
      const Vec3 c = p.at(x, y) * 15.0f;
      colours.insert(int(c.r) * 256 + int(c.g) * 16 + int(c.b));
    }
  EXPECT_GT(colours.size(), 40u);

  // An empty cell shows its blue tile; the first-start units stand on cells 2 and 12.
  const Vec3 empty_tile = p.at(on_picture(game_layout::cell_position(7) + Vec3(0, 0.1f, 0)));
  EXPECT_GT(empty_tile.b, empty_tile.r + 0.2f) << "a blue tile at cell 7";
  for (int cell : {2, 12}) {
    const Vec3 unit = p.at(on_picture(game_layout::cell_position(cell) + Vec3(0, 0.6f, 0)));
    EXPECT_GT(glm::length(unit - empty_tile), 0.25f) << "a unit stands on cell " << cell;
  }
}

TEST_F(RenderGameTest, DragLightsUpTheCellUnderTheFinger) {
  const Vec2 target = on_picture(game_layout::cell_position(4) + Vec3(0, 0.1f, 0));
  const Vec3 yellow{1.0f, 0.92f, 0.45f};
  const float before = share_near(view.capture("drag_before"), yellow, 0.3f, target, 45);
  const Vec2 from = on_reference(game_layout::cell_position(2));
  const Vec2 over = on_reference(game_layout::cell_position(4));
  std::ostringstream down, move;
  down << "down " << from.x << " " << from.y;
  move << "move " << over.x << " " << over.y;
  run(down.str());
  run("step 2");
  run(move.str());
  run("step 2");
  const float during = share_near(view.capture("drag_highlight"), yellow, 0.3f, target, 45);
  EXPECT_GT(during, before + 0.05f) << "the free cell under the drag glows";
}

TEST_F(RenderGameTest, HitsFloatCoinTexts) {
  // Coin-coloured pixels over the battlefield (the HUD's coin icon stays out of the box).
  auto coin_share = [&](const testing::Picture& p) { return p.share_near(kCoinText, 0.18f, 0, 150, 540, 800); };
  const float before = coin_share(view.capture("battle_before"));
  run("click btn_fight");
  float best = before;
  for (int i = 0; i < 24 && best <= before + 0.0005f; ++i) {
    run("wait 0.25");
    best = std::max(best, coin_share(view.capture("battle_hits")));
  }
  EXPECT_GT(best, before + 0.0005f) << "coin texts float over the units that are hit";
}

}  // namespace
}  // namespace mf
