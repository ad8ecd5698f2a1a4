// Melee units in the real game scene: walking on the nav-mesh, the arrival threshold, the strike
// rhythm, who pays for a hit, health bars, re-targeting.
#include "platform/animation.h"
#include "platform/navigation.h"
#include "platform/ui.h"
#include "tests/game/battle/battle_fixture.h"

namespace mf::test {
namespace {

using BattleMelee = BattleTest;

// run_until looks at the fight once after each frame, so an observed time is exact only to one
// frame.
constexpr double kFrame = 1.0 / 60.0;

// Both numbers are set so that the unit starts with a full bar and later fills are fractions of
// this health.
void set_health(Monster& m, int health) {
  m.health = health;
  m.max_health = health;
}
void set_health(Warrior& w, int health) {
  w.health = health;
  w.max_health = health;
}

// 30 health at 10 a hit gives three hits, and 5 coins for each makes 15 in the end.
TEST_F(BattleMelee, ThreeHitsOneIntervalApartFromArrivalEachPayingFive) {
  open({.board = {{2, {1, 0}}}, .enemy = army({1})});
  Monster& mine = player_monster();
  Monster& enemy = enemy_monster();
  mine.damage = 10;
  mine.hit_coin = 5;
  mine.time_between_hit = 1.0f;
  set_health(enemy, 30);
  enemy.damage = 1;
  fight();

  // A negative time means that the unit has not arrived yet.
  double arrival = -1;
  std::vector<double> hits;
  std::vector<std::vector<std::string>> texts_at_hits;
  int last_health = enemy.health;
  // Polls after each frame: the first frame with the fight flag set is the arrival, and a change
  // of health is a hit. The coin texts are gathered on that same frame, while the new one is still
  // floating.
  ASSERT_TRUE(run_until([&] {
    if (arrival < 0 && mine.fight) arrival = now();
    if (enemy.health != last_health) {
      last_health = enemy.health;
      hits.push_back(now());
      texts_at_hits.push_back(coin_texts_on(enemy.object()));
    }
    return !enemy.active;
  }));
  ASSERT_GT(arrival, 0);
  ASSERT_EQ(hits.size(), 3u);
  // Arrival itself deals no blow: the hits are due 1, 2 and 3 seconds after it. The extra
  // hundredth of a frame leaves room for rounding.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(hits[static_cast<std::size_t>(i)], arrival + (i + 1) * 1.0, kFrame * 1.01) << i;
  for (auto& texts : texts_at_hits) EXPECT_EQ(texts.back(), "5$");
  EXPECT_EQ(progress().coin(), 15);
  EXPECT_EQ(ui().total_coin_in_level(), 15);
  EXPECT_EQ(count("coins"), 3);
  EXPECT_EQ(enemy.anim->current_state(), "die");
  EXPECT_TRUE(enemies().list_active_monsters.empty());
  EXPECT_EQ(count("you win"), 1);
}

// The stored balance starts at 0 and the player's own hits are set to pay 0, so a balance still at
// 0 after the defeat shows that the enemy's 5 was never paid.
TEST_F(BattleMelee, EnemyHitsPayNothing) {
  open({.board = {{2, {1, 0}}}, .enemy = army({1})});
  Monster& mine = player_monster();
  mine.hit_coin = 0;  // so that any coin could only come from the enemy's hits
  set_health(mine, 20);
  enemy_monster().hit_coin = 5;
  fight();
  ASSERT_TRUE(run_until([&] { return !mine.active; }));
  EXPECT_EQ(progress().coin(), 0);
  EXPECT_EQ(ui().total_coin_in_level(), 0);
  EXPECT_TRUE(coin_texts_on(mine.object()).empty());
  EXPECT_EQ(count("you lose"), 1);
}

// The same 5-coin monster that earns from hitting a monster earns nothing from a warrior; the
// warrior deals 0 damage, so it cannot win before the three hits land.
TEST_F(BattleMelee, HitsOnAnEnemyWarriorPayNothing) {
  open({.board = {{2, {1, 0}}}, .enemy = army({}, {1})});
  Monster& mine = player_monster();
  mine.hit_coin = 5;
  mine.damage = 10;
  Warrior& enemy = enemy_warrior();
  set_health(enemy, 30);
  enemy.damage = 0;
  fight();
  ASSERT_TRUE(run_until([&] { return !enemy.active; }));
  EXPECT_EQ(progress().coin(), 0);
  EXPECT_TRUE(coin_texts_on(enemy.object()).empty());
  EXPECT_EQ(enemy.current_anim, "die");
  EXPECT_EQ(count("you win"), 1);
}

// One fight against an enemy of the given health, hit for 10 at a time.
struct BarCase {
  const char* name;
  int health;
  std::vector<float> fills_after_hits;  // the bar after each hit but the last, which kills
  int final_health;
};

class BattleHealthBar : public BattleTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BattleHealthBar, FollowsHealthAndGoesAtDeath) {
  const BarCase& c = GetParam();
  open({.board = {{2, {1, 0}}}, .enemy = army({1})});
  player_monster().damage = 10;
  Monster& enemy = enemy_monster();
  set_health(enemy, c.health);
  enemy.damage = 0;
  Image& bar = *enemy.bar_field;
  EXPECT_FLOAT_EQ(bar.fill_amount, 1.0f);
  fight();
  std::vector<float> fills;
  int last = enemy.health;
  ASSERT_TRUE(run_until([&] {
    // The killing hit is left out because the enemy is no longer active on that frame; its empty
    // bar is checked after the loop.
    if (enemy.health != last && enemy.active) fills.push_back(bar.fill_amount);
    last = enemy.health;
    return !enemy.active;
  }));
  ASSERT_EQ(fills.size(), c.fills_after_hits.size());
  for (std::size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], c.fills_after_hits[i], 1e-6f) << i;
  EXPECT_EQ(enemy.health, c.final_health);
  // The fill ends at 0 even when health ends at -5. The bar is hidden rather than destroyed, so it
  // can still be read here.
  EXPECT_FLOAT_EQ(bar.fill_amount, 0.0f);
  EXPECT_FALSE(bar.object().active_self());
  EXPECT_FALSE(enemy.health_canvas->active_self());
}

// With 20 health the first hit leaves 10/20 = 0.5 and the second ends at 0. With 25 the bar shows
// 15/25 = 0.6, then 5/25 = 0.2, and the third hit ends at -5.
INSTANTIATE_TEST_SUITE_P(Cases, BattleHealthBar,
                         ::testing::Values(BarCase{"LastHitEndsAtZero", 20, {0.5f}, 0},
                                           BarCase{"LastHitGoesBelowZero", 25, {0.6f, 0.2f}, -5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleMelee, ChasesTheNextOpponentAfterAKill) {
  open({.board = {{2, {1, 0}}}, .enemy = army({1, 1})});
  Monster& mine = player_monster();
  // One blow kills, and the large health below keeps the unit alive through both opponents.
  mine.damage = 1000;
  set_health(mine, 100000);
  Monster* first = nullptr;
  fight();
  // The target is already chosen when fight() returns; reading it here avoids assuming which of
  // the two enemies is picked.
  first = mine.target->get<Monster>();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(run_until([&] { return !first->active; }));
  // Right after the kill it runs for the one left.
  ASSERT_EQ(enemies().list_active_monsters.size(), 1u);
  // The dead monster has left the active list, so index 0 is now the survivor.
  Monster& second = enemy_monster();
  EXPECT_EQ(mine.target.get(), &second.object());
  EXPECT_FALSE(mine.fight);
  EXPECT_TRUE(mine.agent->has_path());
  EXPECT_EQ(mine.current_anim, "run");
  EXPECT_EQ(first->current_anim, "die");
  ASSERT_TRUE(run_until([&] { return !second.active; }));
  EXPECT_EQ(count("you win"), 1);
}

// The victim dies between two blows of the unit fighting it, which must notice this at its next
// strike instead of hitting again.
TEST_F(BattleMelee, MeetsAnOpponentKilledByAnotherHandDeadAndMovesOn) {
  open({.board = {{2, {1, 0}}}, .enemy = army({1, 1})});
  Monster& mine = player_monster();
  mine.time_between_hit = 1.0f;
  set_health(mine, 100000);
  fight();
  ASSERT_TRUE(run_until([&] { return mine.fight; }));
  Monster* victim = mine.target->get<Monster>();
  ASSERT_NE(victim, nullptr);
  // Taking health + 3 leaves exactly -3, so a further blow would show as a lower number.
  victim->decrease_health(victim->health + 3);  // someone else's blow
  ASSERT_EQ(victim->health, -3);
  // 1.5 seconds covers the one-second wait for the next strike, with some to spare.
  ASSERT_TRUE(run_until([&] { return !mine.fight; }, 1.5));
  EXPECT_EQ(victim->health, -3);  // no blow on the dead
  Monster& other = enemy_monster();
  EXPECT_NE(&other, victim);
  EXPECT_EQ(mine.target.get(), &other.object());
  EXPECT_TRUE(mine.agent->has_path());
}

// The arrival test reads the remaining path distance: 2.0 keeps walking, below it fights. The
// unit stands still (speed 0) facing a warrior placed at the distance under test.
TEST_F(BattleMelee, ArrivesBelowTwoNotAtTwo) {
  open({.board = {{2, {1, 0}}}, .enemy = army({}, {1})});
  Monster& mine = player_monster();
  mine.agent->speed = 0;
  mine.agent->acceleration = 0;
  Warrior& enemy = enemy_warrior();
  enemy.damage = 0;
  Vec3 at = mine.transform().position();
  enemy.transform().set_position(at + Vec3(0, 0, 2.0f));
  fight();
  // Half a second at exactly 2.0; the distance check below proves that a path was there and only
  // the threshold held the fight back.
  frames(30);
  EXPECT_FALSE(mine.fight);
  EXPECT_FLOAT_EQ(mine.agent->remaining_distance(), 2.0f);
  EXPECT_EQ(count("reached"), 0);
  enemy.transform().set_position(at + Vec3(0, 0, 1.99f));
  // The unit cannot move, so the shorter distance comes only from its path following the moved
  // target.
  frames(3);
  EXPECT_TRUE(mine.fight);
  EXPECT_EQ(count("reached"), 1);
}

// While walking, the first frame that reads a distance below 2.0 starts the fight; none before.
TEST_F(BattleMelee, StartsFightingOnTheFirstFrameBelowTwo) {
  open({.board = {{2, {1, 0}}}, .enemy = army({}, {1})});
  Monster& mine = player_monster();
  enemy_warrior().damage = 0;
  fight();
  float read_before = kNoPath;
  bool fought = false;
  for (int i = 0; i < 60 * 20 && !fought; ++i) {
    // Read before the frame runs, to match what the unit's own arrival test sees during it; with
    // no path the earlier reading stays.
    read_before = mine.agent->has_path() ? mine.agent->remaining_distance() : read_before;
    frames(1);
    fought = mine.fight;
    if (!fought) {
      // A unit still walking after the frame must have had at least 2.0 left before it, otherwise
      // it started the fight late.
      ASSERT_GE(read_before, 2.0f) << "walking on at " << read_before;
    }
  }
  ASSERT_TRUE(fought);
  // The loop stops at the first fighting frame, so this is the reading that started the fight; 2.0
  // or more would mean it began too early.
  EXPECT_LT(read_before, 2.0f);
}

}  // namespace
}  // namespace mf::test
