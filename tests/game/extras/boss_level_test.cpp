// Boss levels in the real game scene: every tenth level (past the last layout too) the layout's
// strongest unit becomes the boss with its escort, a banner before the fight and a health bar that
// the coin texts keep out of.
#include "game/extras/boss_level.h"
#include "game/extras/enemy_strength.h"

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>

#include "data/data_dir.h"
#include "data/units_data.h"
#include "game/battle/coin_text.h"
#include "game/battle/manage_level.h"
#include "game/extras/enemy_strength.h"
#include "platform/camera.h"
#include "platform/text3d.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "tests/game/battle/battle_fixture.h"

namespace mf::test {
namespace {

using BossFight = BattleTest;

struct BossCase {
  const char* name;
  int level;  // stored: 9 is the tenth
  bool boss;
};

class BossLevel : public BattleTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossLevel, EveryTenthLevelHasABoss) {
  open({.board = {{2, {3, 0}}}, .enemy = army({1, 2, 1}, {1}), .level = GetParam().level});
  Json boss = Automation::dump()["boss"];
  EXPECT_EQ(!boss.is_null(), GetParam().boss) << boss.dump();
  EXPECT_EQ(shown("boss_banner"), GetParam().boss);
  EXPECT_EQ(shown("boss_bar"), GetParam().boss);
  int units = static_cast<int>(enemies().list_active_monsters.size() + enemies().list_active_warriors.size());
  // The boss stays, and what is left of the escort once its weakest make room.
  const int with_boss = std::max(1, 4 - extras::BossTuning{}.escort_dropped);
  EXPECT_EQ(units, GetParam().boss ? with_boss : 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, BossLevel,
                         ::testing::Values(BossCase{"Tenth", 9, true}, BossCase{"Twentieth", 19, true},
                                           BossCase{"PastTheLastLayout", 49, true}, BossCase{"Eleventh", 10, false},
                                           BossCase{"First", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossFight, TheBossIsTheStrongestUnitMadeBigAndTough) {
  auto units = load_units(data_dir() / "units.toml");
  ASSERT_TRUE(units) << units.error();
  // The two kind-1 units are the weakest: the layout drops them to make room for the boss.
  LevelLayout layout = army({1, 3, 2, 1}, {2});
  layout.escort_dropped = 2;
  open({.board = {{2, {3, 0}}}, .enemy = layout, .level = 9});
  const extras::BossTuning tuning;
  Monster* boss = nullptr;
  for (auto& h : enemies().list_active_monsters)
    if (h && h->object().name == "boss") boss = h.get();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->kind, 3);
  EXPECT_NEAR(boss->transform().local_scale.x, tuning.scale, 1e-4);
  // The escort is the kind-2 pair with the health their kind is written with: (ranged, kind, health).
  std::multiset<std::tuple<bool, int, int>> escort;
  for (auto& h : enemies().list_active_monsters)
    if (h && h.get() != boss) escort.insert({false, h->kind, h->health});
  for (auto& h : enemies().list_active_warriors)
    if (h) escort.insert({true, h->kind, h->health});
  EXPECT_EQ(escort, (std::multiset<std::tuple<bool, int, int>>{{false, 2, units->monster(2).health},
                                                                  {true, 2, units->warrior(2).health}}));
  Json bar = Automation::dump()["boss"];
  EXPECT_EQ(bar["health"], bar["max_health"]);
  EXPECT_EQ(bar["max_health"].get<int>(), boss->health);

  // The banner goes when the fight starts; the bar follows the boss's health.
  fight();
  frames(2);
  EXPECT_FALSE(shown("boss_banner"));
  boss->decrease_health(boss->max_health / 2);
  frames(1);
  EXPECT_LT(Automation::dump()["boss"]["health"].get<int>(), boss->max_health);
  boss->decrease_health(boss->max_health);
  frames(2);
  EXPECT_FALSE(shown("boss_bar"));
}

// A kind at the data's highest health, made a boss by a large multiplier, stays at the fighting
// values' limit instead of wrapping round to a boss that starts dead.
TEST_F(BossFight, AHugeBossStopsAtTheLimit) {
  open({.board = {{2, {1, 0}}}, .enemy = army({2, 1}), .level = 8});
  ManageLevel& level = *find_object_of_type<ManageLevel>(true);
  for (auto& h : level.list_monster) {
    h->health = 100'000'000;
    h->damage = 1'000'000;
  }
  GameObject* boss = extras::make_boss(level.object(), {.health_times = 30.0f, .damage_times = 5000, .escort_dropped = 0});
  ASSERT_NE(boss, nullptr);
  Monster& m = *boss->get<Monster>();
  EXPECT_EQ(m.health, extras::kMaxFightingValue);
  EXPECT_EQ(m.max_health, m.health);
  EXPECT_EQ(m.damage, extras::kMaxFightingValue);
}

TEST_F(BossFight, TheBannerLeavesByItselfBeforeAFightThatWaits) {
  open({.board = {{2, {1, 0}}}, .enemy = army({1}), .level = 19});
  EXPECT_TRUE(shown("boss_banner"));
  frames(60 * 4);
  EXPECT_FALSE(shown("boss_banner"));
  EXPECT_TRUE(shown("boss_bar"));
}

struct PickCase {
  const char* name;
  std::vector<int> monsters;
  std::vector<int> warriors;
  int escort_dropped;
  int boss;  // index: monsters, then warriors
  std::vector<int> dropped;
};

class BossPickOf : public ::testing::TestWithParam<PickCase> {};

// The choice the boss level makes, as the levels' strength reads it from the layout alone.
TEST_P(BossPickOf, ChoosesTheBossAndTheDropped) {
  const PickCase& c = GetParam();
  const extras::BossPick pick = extras::pick_boss(c.monsters, c.warriors, c.escort_dropped);
  EXPECT_EQ(pick.boss, c.boss);
  EXPECT_EQ(pick.dropped, c.dropped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossPickOf,
    ::testing::Values(PickCase{"AMonsterWinsATieOfKinds", {1, 3}, {3}, 1, 1, {0}},
                      PickCase{"AHigherWarrior", {2, 1}, {1, 4}, 2, 3, {2, 1}},
                      PickCase{"TheFirstOfTheHighestKind", {5, 5}, {}, 0, 0, {}},
                      PickCase{"WarriorsGoFirstOnATieOfTheWeakest", {1, 4, 1}, {2, 1}, 3, 1, {4, 0, 2}},
                      PickCase{"NoMoreDroppedThanThereAre", {2, 1}, {1}, 9, 0, {2, 1}},
                      PickCase{"NoUnit", {}, {}, 4, -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A layout's own boss tuning, as data/levels.toml gives it.
TEST_F(BossFight, ALayoutSetsItsBossHealthAndEscort) {
  auto units = load_units(data_dir() / "units.toml");
  ASSERT_TRUE(units) << units.error();
  LevelLayout layout = army({2, 1, 1, 1}, {1});
  layout.boss_health = 3.0;
  layout.escort_dropped = 1;
  open({.board = {{2, {3, 0}}}, .enemy = layout, .level = 9});
  int units_left = static_cast<int>(enemies().list_active_monsters.size() + enemies().list_active_warriors.size());
  EXPECT_EQ(units_left, 4);
  Json boss = Automation::dump()["boss"];
  EXPECT_EQ(boss["max_health"].get<int>(), 3 * units->monster(2).health);
}

// A boss struck where its coin text would float up under the BOSS bar: the text rises clear of
// the bar while it is shown, and up into it when the bar is hidden (so the place is a real test).
TEST_F(BossFight, CoinTextsRiseClearOfTheBossBar) {
  struct Case {
    const char* name;
    bool bar_shown;
  };
  for (const Case& c : {Case{"bar shown", true}, Case{"bar hidden", false}}) {
    SCOPED_TRACE(c.name);
    open({.board = {{2, {1, 0}}}, .enemy = army({2, 1}), .level = 9});
    GameObject* bar = SceneManager::active().find("boss_bar");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->active_in_hierarchy());
    const Rect bar_rect = bar->get<RectTransform>()->screen_rect();
    Monster* boss = nullptr;
    for (auto& h : enemies().list_active_monsters)
      if (h && h->object().name == "boss") boss = h.get();
    ASSERT_NE(boss, nullptr);
    // The boss stands on the ground under the middle of the bar, a little below it on the screen.
    const Camera& camera = *Camera::main();
    const Ray ray = camera.screen_point_to_ray({bar_rect.center().x, bar_rect.max().y + 230.0f});
    ASSERT_LT(ray.direction.y, 0.0f);
    boss->transform().set_position(ray.point_at(-ray.origin.y / ray.direction.y));
    // Hidden for good: the boss screen shows the bar again while the boss stands.
    if (!c.bar_shown) find_object_of_type<extras::BossScreen>()->set_enabled(false);
    bar->set_active(c.bar_shown);

    pay_hit_coins(boss->object(), boss->text_pref, 5, nullptr);
    Text3D* text = nullptr;
    for (Text3D* t : boss->object().get_all_in_children<Text3D>(true))
      if (t->text == "5$") text = t;
    ASSERT_NE(text, nullptr);
    Handle<Text3D> rising = text;
    bool under_the_bar = false;
    float highest = std::numeric_limits<float>::max();  // screen y, down
    while (rising) {
      const Vec3 s = camera.world_to_screen_point(rising->anchor_world_position());
      under_the_bar |= bar_rect.contains({s.x, s.y});
      highest = std::min(highest, s.y);
      frames(1);
    }
    EXPECT_EQ(under_the_bar, !c.bar_shown);
    // Kept out, it starts lower and stays by the boss instead of jumping over the bar.
    if (c.bar_shown) {
      EXPECT_GT(highest, bar_rect.max().y);
    }
  }
}

}  // namespace
}  // namespace mf::test
