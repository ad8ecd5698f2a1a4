// The progress store: its keys, the first-start defaults, the reset, the one surviving
// GameManager, and the developer shortcuts U, R, M and N (real keys through the script).
#include "tests/game/board_scene_fixture.h"

namespace mf::test {
namespace {

using Progress = GameSceneTest;

// The keys and values a store holds after a first start or a reset, and nothing else. Tests
// compare it for equality with the whole store, so a default added to the game must be added here
// too.
std::map<std::string, int> defaults() {
  std::map<std::string, int> keys = {{"coin", 0},          {"coin_monster", 4},      {"coin_warrior", 4},
                                     {"count_monster", 1}, {"count_warrior", 1},     {"firsttime_genaral", 0},
                                     {"level_general", 0}, {"sound", 1},             {"vibration", 1},
                                     {"music", 1}};
  for (int n = 0; n < 15; ++n) {
    // Cells run from 0 to 14. The starting army is one kind-1 monster on cell 2 and one kind-1
    // warrior on cell 12, the same board the reset test expects on screen.
    keys["monster_type" + std::to_string(n)] = n == 2 ? 1 : 0;
    keys["warrior_type" + std::to_string(n)] = n == 12 ? 1 : 0;
  }
  return keys;
}

std::map<std::string, int> all_keys(Prefs& store) {
  std::map<std::string, int> keys;
  for (auto& [key, value] : store.all()) keys[key] = value;
  return keys;
}

TEST_F(Progress, AccessorsReadAndWriteOneKeyEachWithoutChecks) {
  GameManager& p = progress();
  p.set_sound(0);
  EXPECT_EQ(p.sound(), 0);
  p.set_sound(2);
  EXPECT_EQ(p.sound(), 2);
  EXPECT_EQ(store().get_int("sound"), 2);
  p.set_saved_unit(Family::melee, 14, 6);
  EXPECT_EQ(store().get_int("monster_type14"), 6);
  // Cell 15 is one past the board: its key is absent, so it reads 0, and once the key is written
  // by hand the same call returns 3. The index goes into the key name without a range check.
  EXPECT_EQ(p.saved_unit(Family::melee, 15), 0);
  store().set_int("monster_type15", 3);
  EXPECT_EQ(p.saved_unit(Family::melee, 15), 3);
  p.set_saved_unit(Family::ranged, 7, 9);
  EXPECT_EQ(store().get_int("warrior_type7"), 9);
  p.set_coin(-20);
  EXPECT_EQ(p.coin(), -20);
  p.set_level(12);
  EXPECT_EQ(store().get_int("level_general"), 12);
}

TEST_F(Progress, RResetsEveryKeyButTheConsentOnes) {
  store().set_int("TermsShown", 1);
  store().set_int("userConsent", 1);
  store().set_int("coin", 777);
  store().set_int("level_general", 3);
  store().set_int("count_monster", 6);
  store().set_int("sound", 0);
  // Moves the starting monster off cell 2, so finding it there again shows that the reset restored
  // the board as well as the counters.
  run_ok("drag 2 5");
  run_ok("key r");
  frames(1);
  std::map<std::string, int> expected = defaults();
  expected["TermsShown"] = 1;
  expected["userConsent"] = 1;
  EXPECT_EQ(all_keys(store()), expected);
  EXPECT_EQ(cells(), board_of({{2, {1, 0}}, {12, {0, 1}}}));
  EXPECT_EQ(dump()["level_nbr_txt"], "LEVEL1");
}

TEST_F(Progress, ResetallRewritesTheDefaultsBeforeTheReloadedSceneStarts) {
  store().set_int("coin", 50);
  // A deleted key, unlike a changed one, shows that the defaults are written out in full and not
  // just corrected where present.
  store().delete_key("coin_warrior");
  progress().reset_all();
  // The reset has two steps: the call itself removes the marker, and the defaults come back only
  // with the reload.
  EXPECT_FALSE(store().has_key("firsttime_genaral"));
  frames(1);  // the reload happens at the end of this frame
  EXPECT_EQ(all_keys(store()), defaults());
  // The store is already right one frame earlier; this frame lets the reloaded scene start and
  // fill its coin text.
  frames(1);
  EXPECT_EQ(dump()["txt_mmoney"], "0");
}

TEST_F(Progress, UGivesFiveThousandCoinsAndReloads) {
  store().set_int("coin", 12);
  run_ok("key u");
  frames(1);
  EXPECT_EQ(store().get_int("coin"), 5000);
  EXPECT_EQ(dump()["txt_mmoney"], "5000");
  EXPECT_TRUE(shown("btn_monster_")) << "the reloaded screen offers the coin forms";
  run_ok("key u");
  EXPECT_EQ(store().get_int("coin"), 5000) << "sets, does not add";
}

TEST_F(Progress, MRaisesTheHighestWarriorKindAndLogsIt) {
  run_ok("key m");
  EXPECT_EQ(store().get_int("count_warrior"), 2);
  EXPECT_TRUE(log().contains("2"));
  run_ok("key m");
  EXPECT_EQ(store().get_int("count_warrior"), 3);
  EXPECT_EQ(store().get_int("count_monster"), 1);
}

TEST_F(Progress, NSkipsToTheNextLevel) {
  run_ok("key n");
  frames(1);
  EXPECT_EQ(store().get_int("level_general"), 1);
  // The stored level counts from 0 and the label from 1, so a stored 1 shows as LEVEL2.
  EXPECT_EQ(dump()["level_nbr_txt"], "LEVEL2");
  EXPECT_EQ(dump()["level"], 1);
}

TEST_F(Progress, TheFirstGameManagerSurvivesReloadsAndNewcomersGo) {
  GameManager* first = SceneManager::kept<GameManager>();
  for (int i = 0; i < 3; ++i) {
    run_ok("key n");
    frames(1);
  }
  EXPECT_EQ(SceneManager::kept<GameManager>(), first);
  EXPECT_EQ(find_objects_of_type<GameManager>(true).size(), 1u);
  // Three presses must give exactly 3. If the manager of each loaded scene stayed and handled the
  // key too, later presses would skip more than one level.
  EXPECT_EQ(store().get_int("level_general"), 3) << "one shortcut handler, not one per load";
}

// The defaults hang on the presence of "firsttime_genaral", whose stored value is 0. It is left in
// place here, so the restart writes nothing and the missing keys read as 0: a price of 0 and
// LEVEL1.
TEST_F(Progress, AMarkerWithoutTheOtherKeysIsNotRepaired) {
  const char* removed[] = {"level_general", "coin", "coin_monster", "coin_warrior", "count_monster", "count_warrior"};
  for (const char* key : removed) store().delete_key(key);
  restart();
  for (const char* key : removed) EXPECT_FALSE(store().has_key(key)) << key;
  EXPECT_EQ(progress().price(Family::melee), 0);
  EXPECT_EQ(dump()["level_nbr_txt"], "LEVEL1");
}

}  // namespace
}  // namespace mf::test
