// The coin texts of quick hits in a crowd: each hit still pays and shows its own "5$", and texts
// that start at nearly the same place read apart as the camera sees them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/coin_text.h"
#include "game/extras/boss_level.h"
#include "platform/camera.h"
#include "platform/text3d.h"
#include "platform/ui.h"
#include "tests/game/battle/battle_fixture.h"

namespace mf::test {
namespace {

using CoinTexts = BattleTest;

// A coin text's rectangle on the screen, in pixels: its line height measured by projecting one
// line up from its anchor, its width at least half a line per glyph.
struct ScreenBox {
  const Text3D* label = nullptr;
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
    out.push_back({t, t->text, centre.x, centre.y, 0.25f * line * static_cast<float>(t->text.size()), 0.4f * line});
  }
  return out;
}

bool covers(const ScreenBox& a, const ScreenBox& b) {
  return std::abs(a.x - b.x) < a.half_width + b.half_width && std::abs(a.y - b.y) < a.half_height + b.half_height;
}

void expect_apart(const std::vector<ScreenBox>& boxes, const char* when) {
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const ScreenBox &a = boxes[i], &b = boxes[j];
      EXPECT_FALSE(covers(a, b)) << when << ": " << a.text << " at (" << a.x << ", " << a.y << ") and " << b.text << " at (" << b.x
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

// A thick boss fight: a hit every few frames on the boss and on an escort beside it while both
// walk up the screen towards the BOSS bar, so older texts, slowing at the top of their rise, meet
// newer ones and the bar. While the bar is shown no text is drawn over it (hidden, texts do go
// there: the place is a real test), and two texts cover each other only while the older one
// fades out quickly.
TEST_F(CoinTexts, AThickBossFightKeepsItsTextsOffTheBarAndApart) {
  for (const bool bar_shown : {true, false}) {
    SCOPED_TRACE(bar_shown ? "bar shown" : "bar hidden");
    open({.board = {{2, {1, 0}}}, .enemy = army({3, 2, 1, 1, 1, 1}), .level = 9});
    GameObject* bar = SceneManager::active().find("boss_bar");
    ASSERT_NE(bar, nullptr);
    const Rect bar_rect = bar->get<RectTransform>()->screen_rect();
    Monster* boss = nullptr;
    Monster* escort = nullptr;
    for (auto& h : enemies().list_active_monsters)
      if (h && h->object().name == "boss") boss = h.get();
      else if (h) escort = h.get();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(escort, nullptr);
    const Camera& camera = *Camera::main();
    const Ray ray = camera.screen_point_to_ray({bar_rect.center().x, bar_rect.max().y + 400.0f});
    ASSERT_LT(ray.direction.y, 0.0f);
    Vec3 at = ray.point_at(-ray.origin.y / ray.direction.y);
    const Vec3 away = glm::normalize(Vec3(ray.direction.x, 0.0f, ray.direction.z));
    // Hidden for good: the boss screen shows the bar again while the boss stands.
    if (!bar_shown) find_object_of_type<extras::BossScreen>()->set_enabled(false);
    bar->set_active(bar_shown);

    bool over_the_bar = false;
    int most_frames_together = 0;
    std::map<std::pair<const Text3D*, const Text3D*>, int> together;  // frames in a row, per pair
    for (int frame = 0; frame < 150; ++frame) {
      at += away * 0.015f;
      boss->transform().set_position(at);
      escort->transform().set_position(at + Vec3(0.5f, 0.0f, 0.2f));
      if (frame % 3 == 0) pay_hit_coins(boss->object(), boss->text_pref, 5, nullptr);
      if (frame % 4 == 1) pay_hit_coins(escort->object(), escort->text_pref, 3, nullptr);
      frames(1);
      const std::vector<ScreenBox> boxes = shown_coin_texts();
      std::map<std::pair<const Text3D*, const Text3D*>, int> now;
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        const ScreenBox& a = boxes[i];
        if (a.label->color.a <= 0.0f) continue;
        over_the_bar |= a.x + a.half_width > bar_rect.x && a.x - a.half_width < bar_rect.max().x &&
                        a.y + a.half_height > bar_rect.y && a.y - a.half_height < bar_rect.max().y;
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
          if (boxes[j].label->color.a > 0.0f && covers(a, boxes[j])) {
            const auto pair = std::make_pair(a.label, boxes[j].label);
            now[pair] = together[pair] + 1;
            most_frames_together = std::max(most_frames_together, now[pair]);
          }
      }
      together = std::move(now);
    }
    EXPECT_EQ(over_the_bar, !bar_shown);
    EXPECT_LE(most_frames_together, static_cast<int>(std::ceil(kCoinTextQuickFade * 60.0f)) + 1);
  }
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


// A newer text, quicker in its rise, waits under an older one slowing above it, and climbs on as
// soon as either victim walks away from the other: each check sees where the texts are now.
TEST_F(CoinTexts, ANewerTextWaitsUnderAnOlderOneOnlyWhileItIsThere) {
  for (const bool older_walks : {true, false}) {
    SCOPED_TRACE(older_walks ? "the older text's victim walks away" : "the newer text's victim walks away");
    close();
    open({.board = {{2, {1, 0}}}, .enemy = army({1, 1})});
    Monster& first = enemy_monster(0);
    Monster& second = enemy_monster(1);
    second.transform().set_position(first.transform().position() + Vec3(0.1f, 0.0f, 0.0f));
    pay_hit_coins(first.object(), first.text_pref, 5, nullptr);
    frames(30);
    pay_hit_coins(second.object(), second.text_pref, 5, nullptr);
    std::vector<Text3D*> labels;
    for (Text3D* t : Text3D::live())
      if (t->get<CoinTextRise>()) labels.push_back(t);
    ASSERT_EQ(labels.size(), 2u);
    // Right under the older one, as though its victim had carried it there.
    labels[1]->anchored_position.x = labels[0]->anchored_position.x;
    const CoinTextRise& newer = *labels[1]->get<CoinTextRise>();

    frames(12);
    const float unhindered = 12 * 2.0f * kCoinTextRise / kCoinTextSeconds / 60.0f;
    EXPECT_LT(newer.climbed(), 0.5f * unhindered) << "waits under the older text";
    Monster& walker = older_walks ? first : second;
    walker.transform().set_position(walker.transform().position() + Vec3(3.0f, 0.0f, 0.0f));
    for (int frame = 0; frame < 5; ++frame) {
      const float before = newer.climbed();
      frames(1);
      EXPECT_GT(newer.climbed(), before) << "frame " << frame << " after the walk";
    }
    EXPECT_TRUE(labels[1]->enabled());
  }
}

// Runs `act` in its update, between the updates of the texts made before it and after it.
class DuringUpdates : public Component {
 public:
  std::function<void()> act;
  void update() override {
    if (act) std::exchange(act, nullptr)();
  }
};

// A text made while the texts rise (a hit in some unit's update) is there for those that rise
// after it in the same frame: one just under it waits instead of climbing into it.
TEST_F(CoinTexts, ATextMadeBetweenTwoRisingOnesIsSeenByTheLater) {
  open({.board = {{2, {1, 0}}}, .enemy = army({1, 1})});
  Monster& first = enemy_monster(0);
  Monster& second = enemy_monster(1);
  second.transform().set_position(first.transform().position() + Vec3(4.0f, 0.0f, 0.0f));
  pay_hit_coins(first.object(), first.text_pref, 5, nullptr);  // rises before the hit below
  auto& hit = SceneManager::active().create("hit").add<DuringUpdates>();
  pay_hit_coins(second.object(), second.text_pref, 5, nullptr);
  Text3D* lower = Text3D::live().back();
  ASSERT_NE(lower->get<CoinTextRise>(), nullptr);
  frames(10);

  const Vec3 up = Camera::main()->transform().up();
  hit.act = [&] {
    pay_hit_coins(second.object(), second.text_pref, 5, nullptr);
    Text3D* upper = Text3D::live().back();
    // Just clear of the lower one's line, right above it as the camera sees it.
    upper->anchored_position = lower->anchored_position;
    upper->transform().set_position(lower->transform().position() + up * (lower->font_size * 1.02f));
  };
  const float before = lower->get<CoinTextRise>()->climbed();
  frames(1);
  EXPECT_EQ(lower->get<CoinTextRise>()->climbed(), before);
  EXPECT_EQ(coin_texts_on(second.object()).size(), 2u);
}

}  // namespace
}  // namespace mf::test
