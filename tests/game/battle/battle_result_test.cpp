// The end of a battle in the real game scene: decided exactly once, the win and lose routines
// with their labels and delayed panels, and the retry and next buttons reloading the scene with
// the board restored.
#include "game/hooks/ads_hooks.h"
#include "platform/render.h"
#include "platform/animation.h"
#include "platform/navigation.h"
#include "platform/navigation.h"
#include "platform/ui.h"
#include "tests/game/battle/battle_fixture.h"

namespace mf::test {
namespace {

using BattleResult = BattleTest;

// One order in which the two last units fall, with the log line and the panel that order must lead
// to.
struct BothFallCase {
  const char* name;
  // Also fixes the level expected afterwards: a loss leaves it at 0, a win raises it to 1.
  bool player_first;
  const char* line;
  const char* panel;
};

class BattleBothFall : public BattleTest, public ::testing::WithParamInterface<BothFallCase> {};

// Both last units fall in one frame: the first check to find its army empty decides, once.
TEST_P(BattleBothFall, DecidedOnceByTheFirstCheck) {
  const BothFallCase& c = GetParam();
  open({.board = {{2, {1, 0}}}, .enemy = army({1})});
  fight();
  frames(10);
  Monster& mine = player_monster();
  Monster& enemy = enemy_monster();
  // No frame runs between the two calls, so the second unit falls when the first fall has already
  // emptied the other army. The order of the calls is the only difference between the cases.
  if (c.player_first) {
    mine.decrease_health(1000);
    enemy.decrease_health(1000);
  } else {
    enemy.decrease_health(1000);
    mine.decrease_health(1000);
  }
  // 240 frames, about four seconds, outlast both panel delays, so a second decision would have had
  // time to open its own panel as well.
  frames(60 * 4);
  EXPECT_EQ(count("you win") + count("you lose"), 1);
  EXPECT_EQ(count(c.line), 1);
  EXPECT_TRUE(shown(c.panel));
  EXPECT_FALSE(shown(c.player_first ? "winpanel" : "lose_panel"));
  EXPECT_EQ(progress().level(), c.player_first ? 0 : 1);
  EXPECT_FALSE(mine.agent->is_on());
  EXPECT_FALSE(enemy.agent->is_on());
}

INSTANTIATE_TEST_SUITE_P(Cases, BattleBothFall,
                         ::testing::Values(BothFallCase{"PlayerFirst", true, "you lose", "lose_panel"},
                                           BothFallCase{"EnemyFirst", false, "you win", "winpanel"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The board's models and the layout's units are enlisted by their army when they are made.
TEST_F(BattleResult, EveryUnitKnowsBothArmiesFromItsSideAndTheScenesMatch) {
  open({.board = {{2, {1, 0}}, {12, {0, 1}}}, .enemy = army({1, 2})});
  Progress* match = find_object_of_type<Progress>(true);
  int enemies_seen = 0, players_seen = 0;
  // The search also returns models that are not in play: only two units are placed on the board,
  // yet far more than that are counted for the player.
  for (Unit* unit : find_objects_of_type<Unit>(true)) {
    SCOPED_TRACE(unit->object().name);
    EXPECT_EQ(unit->progress.get(), match);
    // Stops the test here on a null army, since the next checks dereference it.
    ASSERT_NE(unit->own_army(), nullptr);
    EXPECT_EQ(unit->own_army()->side(), unit->is_enemy ? Side::enemy : Side::player);
    EXPECT_EQ(unit->opposing_army(), unit->own_army()->opponents());
    (unit->is_enemy ? enemies_seen : players_seen) += 1;
  }
  EXPECT_EQ(enemies_seen, 2);
  EXPECT_GT(players_seen, 100) << "every model of every cell";
}

TEST_F(BattleResult, LosingTheLastWarriorWithMonstersLeftDecidesNothing) {
  open({.board = {{2, {1, 0}}, {12, {0, 1}}}, .enemy = army({1})});
  fight();
  frames(5);
  player_warrior().decrease_health(1000);
  frames(5);
  EXPECT_TRUE(board().game_run());
  // Proves that the warrior really left its army, so the missing result below is not just a unit
  // that survived.
  EXPECT_EQ(count("warr remove"), 1);
  EXPECT_EQ(count("you win") + count("you lose"), 0);
}

TEST_F(BattleResult, DefeatStopsEveryoneAndTheEnemyCheers) {
  // Two monsters and a warrior, so that both enemy lists checked below have someone in them.
  open({.board = {{2, {1, 0}}}, .enemy = army({1, 1}, {1})});
  Monster& mine = player_monster();
  mine.health = 1;
  fight();
  ASSERT_TRUE(run_until([&] { return count("you lose") > 0; }));
  EXPECT_FALSE(board().game_run());
  for (auto& m : enemies().list_active_monsters) {
    EXPECT_FALSE(m->agent->is_on());
    EXPECT_EQ(m->current_anim, "win");
  }
  for (auto& w : enemies().list_active_warriors) EXPECT_EQ(w->current_anim, "win");
  EXPECT_EQ(mine.current_anim, "die");
}

TEST_F(BattleResult, EnemyMeleeGoesOnlyForPlayerMelee) {
  // The warriors stand nearer the enemy than the monster in the back row.
  open({.board = {{14, {1, 0}}, {0, {0, 1}}, {1, {0, 1}}, {2, {0, 1}}}, .enemy = army({1, 1, 1})});
  fight();
  // No frames are run here after fight(), so the targets must already be chosen when it returns.
  for (auto& m : enemies().list_active_monsters) EXPECT_EQ(m->target.get(), &cell_monster(14).object());
}

TEST_F(BattleResult, WinRaisesTheLevelAndOpensThePanelAfterTwoAndAHalfSeconds) {
  open({.board = {{2, {1, 0}}}, .enemy = army({1})});
  Monster& mine = player_monster();
  // Two hits of 10 bring down the enemy's 20 health, and each pays 125, which gives the 250 on the
  // win label. The enemy deals no damage, so the player's monster cannot fall first.
  mine.damage = 10;
  mine.hit_coin = 125;
  Monster& enemy = enemy_monster();
  enemy.health = enemy.max_health = 20;
  enemy.damage = 0;
  fight();
  ASSERT_TRUE(run_until([&] { return count("you win") > 0; }));
  double won = now();
  EXPECT_EQ(progress().level(), 1);
  EXPECT_FALSE(shown("winpanel"));
  ASSERT_TRUE(run_until([&] { return shown("winpanel"); }, 3.0));
  // The delay is counted from the frame in which the win was seen, and frames come 1/60 s apart,
  // so one frame of slack and a little rounding is allowed.
  EXPECT_NEAR(now() - won, UiManager::kWinPanelDelay, 1.01 / 60.0);
  // Both hits paid, the deciding one included.
  EXPECT_EQ(ui().txt_earning_win->text, "+250M");
  // Checked again once the panel is open: the level went up when the battle was decided, and
  // opening the panel must not raise it a second time.
  EXPECT_EQ(progress().level(), 1);
  EXPECT_FALSE(ui().ingame->active_self());
  EXPECT_EQ(mine.current_anim, "win");
}

TEST_F(BattleResult, LoseKeepsTheLevelAndOpensThePanelAfterOneAndAHalfSeconds) {
  open({.board = {{2, {1, 0}}}, .enemy = army({1}), .level = 3});
  Monster& mine = player_monster();
  // Enough health to land some paying hits before falling, while a damage of 1 keeps the enemy
  // standing.
  mine.health = mine.max_health = 20;
  mine.hit_coin = 7;
  mine.damage = 1;
  fight();
  ASSERT_TRUE(run_until([&] { return count("you lose") > 0; }));
  double lost = now();
  EXPECT_EQ(progress().level(), 3);
  EXPECT_EQ(ui().txt_earning_lose->text, "+" + std::to_string(ui().total_coin_in_level()) + "M");
  // Without this, a fight that paid nothing would pass the label check with "+0M".
  EXPECT_GT(ui().total_coin_in_level(), 0);
  EXPECT_EQ(progress().coin(), ui().total_coin_in_level());  // a lost fight's coins stay
  ASSERT_TRUE(run_until([&] { return shown("lose_panel"); }, 2.0));
  EXPECT_NEAR(now() - lost, UiManager::kLosePanelDelay, 1.01 / 60.0);
  EXPECT_FALSE(ui().ingame->active_self());
}

TEST_F(BattleResult, NextSkipsTheLostLevelAndReloadsWithTheBoardRestored) {
  open({.board = {{2, {1, 0}}}, .enemy = army({1}), .level = 3});
  Monster& mine = player_monster();
  mine.health = mine.max_health = 20;
  mine.damage = 1;
  fight();
  ASSERT_TRUE(run_until([&] { return shown("lose_panel"); }));
  // A handle rather than a reference, because it can still be tested after the reload has
  // destroyed the screen it points to.
  Handle<UiManager> before = &ui();
  int coins = progress().coin();
  ASSERT_FALSE(run("click btn_next").has_value()) << errors_.back();
  // From here on `mine` belongs to the old scene and must not be used; ui(), board() and
  // progress() are asked afresh.
  after_reload();
  EXPECT_FALSE(before);  // the old screen went with the old scene
  EXPECT_EQ(progress().level(), 4);  // the loss kept the level; next raises it once
  EXPECT_EQ(progress().coin(), coins);
  EXPECT_EQ(ui().total_coin_in_level(), 0);
  EXPECT_TRUE(board().game_run());
  EXPECT_EQ(board().list_cadres[2]->kind(Family::melee), 1);
  EXPECT_EQ(players().list_active_monsters.size(), 1u);
  EXPECT_FALSE(shown("lose_panel"));
  // The label counts from one: level 4 reads as LEVEL5.
  EXPECT_EQ(Automation::dump()["level_nbr_txt"], "LEVEL5");
}

TEST_F(BattleResult, TheWinPanelOffersNoNextButton) {
  open({.board = {{2, {2, 0}}}, .enemy = army({1})});
  fight();
  ASSERT_TRUE(run_until([&] { return shown("winpanel"); }));
  // Here the click has to fail: run() gives back an error when a command cannot be done, and
  // nothing when it succeeds.
  auto error = run("click btn_next");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(progress().level(), 1);
}

TEST_F(BattleResult, RetryShowsAnInterstitialAndReloadsTheSameLevel) {
  open({.board = {{2, {1, 0}}}, .enemy = army({3}), .level = 4});
  player_monster().health = 1;
  fight();
  ASSERT_TRUE(run_until([&] { return shown("lose_panel"); }));
  int interstitials = 0;
  // The hook is global and the replacement captures a local by reference, so the saved one is put
  // back straight after the click, before an assertion can leave the test early.
  auto saved = ads_hooks::Show_Ovlo_Interstitial_Ad;
  ads_hooks::Show_Ovlo_Interstitial_Ad = [&] { ++interstitials; };
  Handle<UiManager> before = &ui();
  auto error = run("click btn_retry");
  ads_hooks::Show_Ovlo_Interstitial_Ad = saved;
  ASSERT_FALSE(error.has_value()) << *error;
  after_reload();
  EXPECT_EQ(interstitials, 1);
  EXPECT_FALSE(before);  // the old screen went with the old scene
  EXPECT_EQ(progress().level(), 4);
  EXPECT_EQ(board().list_cadres[2]->kind(Family::melee), 1);
  EXPECT_TRUE(player_monster().active);
  // The fallen unit had its health cut to 1 above; the one rebuilt from the board starts full.
  EXPECT_EQ(player_monster().health, player_monster().max_health);
  EXPECT_FALSE(shown("lose_panel"));
}

TEST_F(BattleResult, FightButtonHidesThePreFightControlsAndTheBoardMesh) {
  // Past the first levels, where the tutorial has its own say over these buttons.
  open({.board = {{2, {1, 0}}}, .enemy = army({1}), .level = 5});
  ASSERT_FALSE(run("click btn_fight").has_value()) << errors_.back();
  EXPECT_FALSE(ui().game_control->active_self());
  EXPECT_TRUE(ui().btn_retr->active_self());
  EXPECT_FALSE(ui().btn_cadre->active_self());
  EXPECT_FALSE(ui().btn_setting->active_self());
  EXPECT_FALSE(ui().cadre_mesh->enabled());
  // The button must start the battle too, not only hide the controls: the monster already has a
  // path and runs.
  EXPECT_TRUE(player_monster().agent->has_path());
  EXPECT_EQ(player_monster().current_anim, "run");
}

}  // namespace
}  // namespace mf::test
