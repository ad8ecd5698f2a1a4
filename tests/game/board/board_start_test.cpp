// Opening the game scene: the first start's board, the restore of a saved (or edited) board into
// the cells, the free-cell queue and the player's army, and the level layout that is placed.
#include <algorithm>
#include <climits>

#include "platform/render.h"

#include "game/board/level_choice.h"
#include "data/data_dir.h"
#include "data/levels_data.h"
#include "tests/game/board_scene_fixture.h"

namespace mf::test {
namespace {

using BoardStart = GameSceneTest;

// Checks the live board and the store separately, so a start that shows the right units but fails
// to save them is caught too.
TEST_F(BoardStart, FirstStartHasAMonsterInCellTwoAndAWarriorInCellTwelve) {
  EXPECT_EQ(cells(), board_of({{2, {1, 0}}, {12, {0, 1}}}));
  EXPECT_EQ(free_queue(), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14}));
  EXPECT_EQ(army("monsters"), (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_EQ(army("warriors"), (std::vector<std::pair<int, int>>{{1, 12}}));
  EXPECT_EQ(saved_cells(), board_of({{2, {1, 0}}, {12, {0, 1}}}));
  // The cell keys were checked through saved_cells, so they are left out by their prefix. The rest
  // is compared as a whole map: a missing, additional or renamed key fails, and the key names must
  // match letter for letter.
  std::map<std::string, int> progress_keys;
  for (auto& [key, value] : store().all())
    if (key.rfind("monster_type", 0) != 0 && key.rfind("warrior_type", 0) != 0) progress_keys[key] = value;
  EXPECT_EQ(progress_keys, (std::map<std::string, int>{{"coin", 0},
                                                       {"coin_monster", 4},
                                                       {"coin_warrior", 4},
                                                       {"count_monster", 1},
                                                       {"count_warrior", 1},
                                                       {"firsttime_genaral", 0},
                                                       {"level_general", 0},
                                                       {"music", 1},
                                                       {"sound", 1},
                                                       {"vibration", 1}}));
  EXPECT_TRUE(board().game_run());
  EXPECT_EQ(dump()["level_nbr_txt"], "LEVEL1");
  EXPECT_EQ(dump()["txt_mmoney"], "0");
}

// The store is changed between two starts. If the second one wrote its defaults again, coin would
// be back at 0 and cell 7 would be empty.
TEST_F(BoardStart, LaterStartsWriteNothing) {
  store().set_int("coin", 123);
  store().set_int("monster_type7", 2);
  restart();
  EXPECT_EQ(store().get_int("coin"), 123);
  EXPECT_EQ(cells()[7], (CellUnits{2, 0}));
  EXPECT_EQ(cells()[2], (CellUnits{1, 0}));
}

// The restore goes through the cells by number, and that order shows in three places: the free
// queue rises from 1 to 13, and each army lists its units by cell, whatever their kind.
TEST_F(BoardStart, RestoreFillsCellsQueueAndArmyInBoardOrder) {
  open_with_board({{0, {0, 9}}, {4, {10, 0}}, {5, {3, 0}}, {9, {0, 2}}, {14, {1, 0}}});
  EXPECT_EQ(cells(), board_of({{0, {0, 9}}, {4, {10, 0}}, {5, {3, 0}}, {9, {0, 2}}, {14, {1, 0}}}));
  EXPECT_EQ(free_queue(), (std::vector<int>{1, 2, 3, 6, 7, 8, 10, 11, 12, 13}));
  EXPECT_EQ(army("monsters"), (std::vector<std::pair<int, int>>{{10, 4}, {3, 5}, {1, 14}}));
  EXPECT_EQ(army("warriors"), (std::vector<std::pair<int, int>>{{9, 0}, {2, 9}}));
  // Each cell shows exactly the model of its kind.
  for (int n : {0, 4, 5, 9, 14}) {
    const Cadre& cell = *board().list_cadres[static_cast<std::size_t>(n)];
    // Counts visible models of both families together, so a leftover model of the other family
    // fails the check as surely as a wrong second one of the same family.
    int shown_models = 0;
    for (auto& m : cell.side(Family::melee).models) shown_models += m->active_self();
    for (auto& w : cell.side(Family::ranged).models) shown_models += w->active_self();
    EXPECT_EQ(shown_models, 1) << "cell " << n;
    EXPECT_EQ(cell.effect_one->play_count(), 0) << "the restore plays no effect";
  }
}

// The values stored for one cell and what the restore should make of them. An empty cell is not
// always a free one, so queued_free is stated apart from restored.
struct EditedCell {
  const char* name;
  int monster, warrior;
  CellUnits restored;
  bool queued_free;
};

class BoardStartEdited : public GameSceneTest, public testing::WithParamInterface<EditedCell> {};

TEST_P(BoardStartEdited, RestoresAsTheRulesSay) {
  const EditedCell& c = GetParam();
  open_with_board({{6, {c.monster, c.warrior}}});
  EXPECT_EQ(cells()[6], c.restored);
  auto queue = free_queue();
  // Counting, instead of merely searching, also catches a cell that was queued twice and could be
  // sold twice.
  EXPECT_EQ(std::count(queue.begin(), queue.end(), 6), c.queued_free ? 1 : 0);
  EXPECT_EQ(army("monsters").size(), c.restored.monster ? 1u : 0u);
  EXPECT_EQ(army("warriors").size(), c.restored.warrior ? 1u : 0u);
}

// Monster kinds run from 1 to 10 and warrior kinds from 1 to 9. A usable monster wins; otherwise a
// usable warrior is taken, so 11 and 2 give warrior 2. Only a stored 0 and 0 makes the cell free.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardStartEdited,
    testing::Values(EditedCell{"BothSetMonsterWins", 3, 4, {3, 0}, false},
                    EditedCell{"TopKinds", 10, 9, {10, 0}, false},
                    EditedCell{"WarriorOnlyTopKind", 0, 9, {0, 9}, false},
                    EditedCell{"MonsterOutOfRangeWarriorFine", 11, 2, {0, 2}, false},
                    EditedCell{"NegativeMonsterWarriorFine", -1, 2, {0, 2}, false},
                    // Neither value usable and not both 0: the cell stays empty and cannot be bought into.
                    EditedCell{"BothOutOfRange", 11, 10, {0, 0}, false},
                    EditedCell{"WarriorTenIsNoWarrior", 0, 10, {0, 0}, false},
                    EditedCell{"Free", 0, 0, {0, 0}, true}),
    [](const testing::TestParamInfo<EditedCell>& info) { return std::string(info.param.name); });

// Cell 0 looks empty but is not in the queue, so the purchase passes over it and lands in cell 1.
// The coins are there so that the price does not stop it.
TEST_F(BoardStart, AnUnusableCellTakesNoPurchase) {
  open_with_board({{0, {11, 10}}, {2, {1, 0}}}, {{"coin", 1000}});
  ui().btn_add_monster();
  EXPECT_EQ(cells()[0], (CellUnits{}));
  EXPECT_EQ(cells()[1], (CellUnits{1, 0}));
}

TEST_F(BoardStart, EnemyLayoutOfTheStoredLevelIsHandedToTheEnemies) {
  auto levels = load_levels(data_dir() / "levels.toml");
  ASSERT_TRUE(levels.ok()) << levels.error();
  // The stored level counts from 0 and is used directly as the layout's index, while the label
  // adds 1: level 4 plays the fifth layout and shows LEVEL5.
  for (int level : {0, 4}) {
    open_with({{"level_general", level}});
    const LevelLayout& layout = levels.value()[static_cast<std::size_t>(level)];
    std::vector<int> monsters, warriors;
    // Kept in a variable because the loops below walk inside it. Before C++23, looping over a part
    // of dump() directly would use a temporary that is already destroyed.
    Json now = dump();
    for (auto& u : now["enemies"]["monsters"]) monsters.push_back(u["kind"]);
    for (auto& u : now["enemies"]["warriors"]) warriors.push_back(u["kind"]);
    EXPECT_EQ(monsters, layout.monsters) << "level " << level;
    EXPECT_EQ(warriors, layout.warriors) << "level " << level;
    EXPECT_EQ(dump()["level_nbr_txt"], "LEVEL" + std::to_string(level + 1));
  }
}

// Beyond the last layout the game goes round the last ten for ever; a negative (edited) level
// plays the first.
TEST(LevelChoice, WrapsRoundTheLastTenLayouts) {
  // With 30 layouts, levels 0 to 29 map to themselves, then 20 to 29 repeat: 30 gives 20, 39 gives
  // 29 and 40 gives 20 again. INT_MAX - 30 ends in 7, so the largest level gives 27.
  EXPECT_EQ(layout_for_level(0, 30), 0);
  EXPECT_EQ(layout_for_level(29, 30), 29);
  EXPECT_EQ(layout_for_level(30, 30), 20);
  EXPECT_EQ(layout_for_level(39, 30), 29);
  EXPECT_EQ(layout_for_level(40, 30), 20);
  EXPECT_EQ(layout_for_level(INT_MAX, 30), 20 + (INT_MAX - 30) % 10);
  EXPECT_EQ(layout_for_level(-5, 30), 0);
  // With fewer than ten layouts, all of them repeat: level 7 of 4 gives 3. With none there is no
  // valid index, and the result is -1.
  EXPECT_EQ(layout_for_level(7, 4), (7 - 4) % 4);
  EXPECT_EQ(layout_for_level(0, 0), -1);
}

TEST_F(BoardStart, LevelsPastTheLastLayoutStillPlaceAnArmy) {
  auto levels = load_levels(data_dir() / "levels.toml");
  ASSERT_TRUE(levels.ok());
  int count = static_cast<int>(levels->size());
  // The first level past the end, one far beyond it, the largest int and a negative one. The
  // expected layout comes from layout_for_level, so this test checks that the scene applies the
  // rule, not the rule itself.
  for (int level : {count, count + 123, INT_MAX, -3}) {
    open_with({{"level_general", level}});
    const LevelLayout& layout = levels.value()[static_cast<std::size_t>(layout_for_level(level, count))];
    EXPECT_EQ(dump()["enemies"]["monsters"].size(), layout.monsters.size()) << level;
    EXPECT_EQ(dump()["enemies"]["warriors"].size(), layout.warriors.size()) << level;
  }
  // The last level opened was -3. It plays the first layout, but the label is still made from the
  // stored number plus 1, hence -2.
  EXPECT_EQ(dump()["level_nbr_txt"], "LEVEL-2");
}

}  // namespace
}  // namespace mf::test
