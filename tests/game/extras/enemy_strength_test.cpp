// Levels past the last layout in the real game scene: the replayed layout keeps its kinds and
// health and hits harder as the climb goes on; and the rule's figures at its edges.
#include "game/extras/enemy_strength.h"

#include <climits>
#include <cmath>

#include "data/data_dir.h"
#include "data/units_data.h"
#include "game/battle/monster.h"
#include "game/battle/warrior.h"
#include "scenes/game/level_trials.h"
#include "tests/game/battle/battle_fixture.h"

namespace mf::test {
namespace {

using ReplayedLevel = BattleTest;

// The fixture's one layout is the last, so every stored level past 0 replays it.
TEST_F(ReplayedLevel, TheEnemyHitsHarderWithEveryLevelPastTheLastLayout) {
  open({.board = {{2, {1, 0}}}, .enemy = army({3, 3}, {3}), .level = 0});
  const int health = enemy_monster().health, damage = enemy_monster().damage;
  const int ranged_health = enemy_warrior().health, ranged_damage = enemy_warrior().damage;
  const extras::ReplayTuning tuning;
  int last_damage = damage;
  for (int level : {1, 2, 3}) {
    open({.board = {{2, {1, 0}}}, .enemy = army({3, 3}, {3}), .level = level});
    const double times = tuning.first_step * std::exp(extras::replay_log_growth(level - 1, tuning));
    EXPECT_EQ(enemy_monster().damage, std::lround(damage * times)) << level;
    EXPECT_EQ(enemy_warrior().damage, std::lround(ranged_damage * times)) << level;
    // The health, and so what a fight pays, stays the layout's.
    EXPECT_EQ(enemy_monster().health, health) << level;
    EXPECT_EQ(enemy_warrior().health, ranged_health) << level;
    EXPECT_EQ(enemy_monster().kind, 3);
    EXPECT_GT(enemy_monster().damage, last_damage) << level;
    last_damage = enemy_monster().damage;
  }
}

// What the enemy army on the field is worth, measured as the levels' strength measures a layout.
double fielded(Enemies& enemies, const UnitCatalogue& units) {
  const MonsterStats& base = units.monster(1);
  double sum = 0;
  for (auto& m : enemies.list_active_monsters)
    if (m) sum += std::sqrt(double(m->health) * m->damage / m->time_between_hit);
  for (auto& w : enemies.list_active_warriors)
    if (w) sum += std::sqrt(double(w->health) * w->damage / w->hit_seconds);
  const double unit = std::sqrt(double(base.health) * base.damage / base.time_between_hit);
  return (sum / unit) * (sum / unit);
}

// A replayed boss level is the climb's strength at its level times the boss step, whatever its
// boss and escort take from the layout or add to it.
TEST_F(ReplayedLevel, ABossLevelPastTheLastLayoutIsABossStepAboveTheClimb) {
  auto units = load_units(data_dir() / "units.toml");
  ASSERT_TRUE(units) << units.error();
  const extras::ReplayTuning tuning;
  LevelLayout heavy = army({4, 3, 2, 1}, {3, 2, 1});
  heavy.boss_health = 4.0;
  heavy.escort_dropped = 2;
  LevelLayout ranged = army({1, 1}, {3, 2});
  ranged.escort_dropped = 0;
  for (const LevelLayout& layout : {heavy, ranged, army({3, 3, 2}, {3})}) {
    SCOPED_TRACE(layout_text(layout));
    for (int level : {9, 29}) {
      open({.board = {{2, {1, 0}}}, .enemy = layout, .level = level});
      const double climb = layout_strength(layout, units.value()) * tuning.first_step *
                           std::exp(extras::replay_log_growth(level - 1, tuning));
      // Damage is whole: a kind-1 hit of 10 rounds by up to 5 %, less as the damage grows.
      EXPECT_NEAR(fielded(enemies(), units.value()) / (climb * tuning.boss_step), 1.0, 0.03) << level;
    }
  }
}

TEST_F(ReplayedLevel, AnEndlessPlayerMeetsHitsAtTheLimitNotAnOverflow) {
  open({.board = {{2, {1, 0}}}, .enemy = army({3}), .level = INT_MAX});
  EXPECT_EQ(enemy_monster().damage, extras::kMaxFightingValue);
  EXPECT_GT(enemy_monster().health, 0);
}

struct TimesCase {
  const char* name;
  int levels_past;
  double layout;
  double last;
  double expected;
};

class ReplayStrength : public ::testing::TestWithParam<TimesCase> {};

TEST_P(ReplayStrength, MeetsTheClimbAndNeverWeakens) {
  const TimesCase& c = GetParam();
  EXPECT_NEAR(extras::replay_strength_times(c.levels_past, c.layout, c.last), c.expected, 1e-9 * c.expected);
}

constexpr double kStep = extras::ReplayTuning{}.first_step;
constexpr double kFirst = extras::ReplayTuning{}.growth_first;
constexpr double kLast = extras::ReplayTuning{}.growth_last;
constexpr double kSettle = extras::ReplayTuning{}.settle_rate;

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayStrength,
    ::testing::Values(TimesCase{"NotPastTheLast", -1, 10, 40, 1.0},
                      TimesCase{"FirstReplayedIsAStepAboveTheLast", 0, 10, 40, 4 * kStep},
                      TimesCase{"SecondReplayedGrowsAtTheFirstShare", 1, 20, 40, 2 * kStep * kFirst},
                      // The third level's share is a settle step nearer the last one.
                      TimesCase{"ThirdReplayed", 2, 20, 40,
                                2 * kStep * kFirst * std::exp(std::log(kLast) + (std::log(kFirst) - std::log(kLast)) * kSettle)},
                      TimesCase{"ALayoutStrongerThanTheTargetStaysAsWritten", 0, 100, 40, 1.0},
                      TimesCase{"NoStrengthToMeasure", 0, 0, 40, 1.0},
                      TimesCase{"FarPastSaturates", INT_MAX - 41, 1, 1, double(extras::kMaxFightingValue)}),
    [](const auto& info) { return std::string(info.param.name); });

// Each level past the last is stronger than the one before, by a share that shrinks level by
// level and settles at the last one, never under it.
TEST(ReplayGrowth, SlowsLevelByLevelAndSettlesAtTheLastShare) {
  const extras::ReplayTuning tuning;
  double previous_step = std::log(tuning.growth_first) + 1e-12;
  for (int n = 1; n <= 300; ++n) {
    const double step = extras::replay_log_growth(n, tuning) - extras::replay_log_growth(n - 1, tuning);
    ASSERT_LT(step, previous_step) << n;
    ASSERT_GE(step, std::log(tuning.growth_last)) << n;
    previous_step = step;
  }
  EXPECT_NEAR(previous_step, std::log(tuning.growth_last), 1e-6);
  EXPECT_EQ(extras::replay_log_growth(0, tuning), 0.0);
  EXPECT_EQ(extras::replay_log_growth(-3, tuning), 0.0);
}

}  // namespace
}  // namespace mf::test
