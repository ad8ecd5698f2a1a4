// The coin texts of quick hits in a crowd: each hit still pays and shows its own "5$", and texts
// that start at nearly the same place read apart as the camera sees them.
#include <cmath>
#include <string>
#include <vector>

#include "game/battle/coin_text.h"
#include "platform/camera.h"
#include "tests/game/battle/battle_fixture.h"

namespace mf::test {
namespace {

using CoinTexts = BattleTest;

// A coin text's rectangle on the screen, in pixels: its line height measured by projecting one
// line up from its anchor, its width at least half a line per glyph.
struct ScreenBox {
  std::string text;
  float x = 0, y = 0, half_width = 0, half_height = 0;
};

std::vector<ScreenBox> shown_coin_texts() {
  const Camera& camera = *Camera::main();
  std::vector<ScreenBox> out;
  for (const Text3D* t : Text3D::live()) {
    if (!t->active_and_enabled() || !t->object().parent() || t->object().parent()->name != coin_text_names::kObject) continue;
    Vec3 at = t->anchor_world_position();
    Vec3 centre = camera.world_to_screen_point(at);
    Vec3 above = camera.world_to_screen_point(at + camera.transform().up() * t->font_size);
    float line = glm::length(Vec2(above) - Vec2(centre));
    out.push_back({t->text, centre.x, centre.y, 0.25f * line * static_cast<float>(t->text.size()), 0.4f * line});
  }
  return out;
}

void expect_apart(const std::vector<ScreenBox>& boxes, const char* when) {
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const ScreenBox &a = boxes[i], &b = boxes[j];
      bool covered = std::abs(a.x - b.x) < a.half_width + b.half_width && std::abs(a.y - b.y) < a.half_height + b.half_height;
      EXPECT_FALSE(covered) << when << ": " << a.text << " at (" << a.x << ", " << a.y << ") and " << b.text << " at (" << b.x
                            << ", " << b.y << ")";
    }
}

TEST_F(CoinTexts, QuickHitsOnOneVictimAndItsNeighbourReadApart) {
  open({.board = {{2, {1, 0}}}, .enemy = army({1, 1})});
  Monster& boss = enemy_monster(0);
  Monster& neighbour = enemy_monster(1);
  // A neighbour close enough that their texts share a place on the screen.
  neighbour.transform().set_position(boss.transform().position() + Vec3(0.4f, 0.0f, 0.3f));
  for (int hit = 0; hit < 5; ++hit) pay_hit_coins(boss.object(), boss.text_pref, 5, nullptr);
  frames(6);
  for (int hit = 0; hit < 3; ++hit) pay_hit_coins(neighbour.object(), neighbour.text_pref, 3, nullptr);
  pay_hit_coins(boss.object(), boss.text_pref, 5, nullptr);

  std::vector<ScreenBox> boxes = shown_coin_texts();
  ASSERT_EQ(boxes.size(), 9u);
  expect_apart(boxes, "at the last hits");
  frames(20);
  expect_apart(shown_coin_texts(), "a third of a second on");
  EXPECT_EQ(coin_texts_on(boss.object()), (std::vector<std::string>(6, "5$")));
  EXPECT_EQ(coin_texts_on(neighbour.object()), (std::vector<std::string>(3, "3$")));
}

TEST_F(CoinTexts, EachQuickHitStillPaysAtOnce) {
  open({.board = {{2, {1, 0}}}, .enemy = army({1})});
  Monster& victim = enemy_monster();
  ASSERT_TRUE(victim.progress);
  for (int hit = 0; hit < 4; ++hit) pay_hit_coins(victim.object(), victim.text_pref, 5, &victim.progress->match());
  EXPECT_EQ(progress().coin(), 20);
  EXPECT_EQ(ui().total_coin_in_level(), 20);
  EXPECT_EQ(count("coins"), 4);
}

}  // namespace
}  // namespace mf::test
