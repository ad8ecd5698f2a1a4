// Dragging on the board through the real touch path (pointer feed, camera rays, cell and ground
// colliders): merges, moves, the hover rules, the haptic ticks, and what is saved.
#include "tests/game/board_scene_fixture.h"

namespace mf::test {
namespace {

using BoardDrag = GameSceneTest;
using Army = std::vector<std::pair<int, int>>;

// The first start leaves a kind-1 monster in cell 2, so the free one dropped on it makes kind 2.
// That beats the stored highest kind of 1, which raises count_monster and opens the panel; the
// second merge to kind 2 must do neither.
TEST_F(BoardDrag, MergingTwoKindOneMonstersMakesKindTwoAndAnnouncesItOnce) {
  ui().btn_add_monster_ads();  // a free monster lands in cell 0
  ASSERT_EQ(cells()[0], (CellUnits{1, 0}));
  run_ok("drag 0 2");
  EXPECT_EQ(cells(), board_of({{2, {2, 0}}, {12, {0, 1}}}));
  EXPECT_EQ(saved_cells(), cells());
  // The queue began 0, 1, 3 and so on, without 2 and 12. The purchase took 0 from the front, and
  // the merge put it back at the end.
  EXPECT_EQ(free_queue(), (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 0}));
  EXPECT_EQ(army("monsters"), (Army{{2, 2}}));
  EXPECT_EQ(store().get_int("count_monster"), 2);
  EXPECT_TRUE(shown("new_character_monster_panel"));
  EXPECT_FALSE(board().game_run()) << "the open panel holds the board";
  EXPECT_EQ(board().list_cadres[2]->effect_two->play_count(), 1);

  // The open panel has stopped the board, and a stopped board ignores drags, so without this the
  // second merge would never happen.
  board().set_game_run(true);  // as the panel's close button does
  ui().new_character_monster_panel->set_active(false);
  ui().btn_add_monster_ads();  // cell 1
  ui().btn_add_monster_ads();  // cell 3
  run_ok("drag 1 3");
  EXPECT_EQ(cells()[3], (CellUnits{2, 0}));
  EXPECT_EQ(store().get_int("count_monster"), 2);
  EXPECT_FALSE(shown("new_character_monster_panel"));
  EXPECT_TRUE(board().game_run());
  EXPECT_EQ(army("monsters"), (Army{{2, 2}, {2, 3}}));
}

// One merge of two equal units. When monsters is false, kind and both counts refer to warriors.
// The panel is expected just when count_after is higher than count_before.
struct MergeCase {
  const char* name;
  bool monsters;
  int kind;
  int count_before;  // highest kind reached, in the store
  int kind_after;
  int count_after;
  bool panel;
};

class BoardMerge : public GameSceneTest, public testing::WithParamInterface<MergeCase> {};

// Drags the unit of cell 0 onto its twin in cell 1 and checks the board, the store, the queue, the
// counter, the panel and the army. The monster in cell 5 takes no part; it is there to show that
// bystanders stay put and keep their place in the army.
TEST_P(BoardMerge, ProducesTheNextKindUpToTheTop) {
  const MergeCase& c = GetParam();
  CellUnits unit = c.monsters ? CellUnits{c.kind, 0} : CellUnits{0, c.kind};
  open_with_board({{0, unit}, {1, unit}, {5, {1, 0}}},
                  {{"count_monster", c.monsters ? c.count_before : 1}, {"count_warrior", c.monsters ? 1 : c.count_before}});
  run_ok("drag 0 1");
  CellUnits merged = c.monsters ? CellUnits{c.kind_after, 0} : CellUnits{0, c.kind_after};
  EXPECT_EQ(cells(), board_of({{1, merged}, {5, {1, 0}}}));
  EXPECT_EQ(saved_cells(), cells());
  // The cell the dragged unit left joins the end of the queue, so it will be the last one to be
  // filled again.
  EXPECT_EQ(free_queue().back(), 0);
  EXPECT_EQ(store().get_int(c.monsters ? "count_monster" : "count_warrior"), c.count_after);
  EXPECT_EQ(shown(c.monsters ? "new_character_monster_panel" : "new_character_warrior_panel"), c.panel);
  // That message belongs to a drop between two top-kind units. Merges that only reach the top, 9
  // to 10 for monsters and 8 to 9 for warriors, must not log it.
  EXPECT_FALSE(log().contains("end upgrate"));
  // Both merged units leave the army and the result joins it at the end.
  if (c.monsters) EXPECT_EQ(army("monsters"), (Army{{1, 5}, {c.kind_after, 1}}));
  else EXPECT_EQ(army("warriors"), (Army{{c.kind_after, 1}}));
}

// Two cases end on the top kinds. MonsterCounterAlreadyHigher makes kind 4 with 7 already reached,
// so the counter stays at 7 and no panel opens.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardMerge,
    testing::Values(MergeCase{"MonsterNineToTen", true, 9, 9, 10, 10, true},
                    MergeCase{"MonsterCounterAlreadyHigher", true, 3, 7, 4, 7, false},
                    MergeCase{"WarriorOneToTwo", false, 1, 1, 2, 2, true},
                    MergeCase{"WarriorEightToNine", false, 8, 8, 9, 9, true}),
    [](const testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

// Two units of the top kind do not merge: the target is highlighted and the drop logs
// "end upgrate", but both units stay, the dragged one back on its own cell, and nothing is saved.
struct TopKindCase {
  // The name becomes the test's suffix, while family is the key of the army list in the dump, so
  // the two need not match.
  const char* name;
  CellUnits unit;
  const char* family;
};

class BoardTopKind : public GameSceneTest, public testing::WithParamInterface<TopKindCase> {};

TEST_P(BoardTopKind, NeverLosesTheDraggedUnit) {
  const TopKindCase& c = GetParam();
  open_with_board({{0, c.unit}, {1, c.unit}, {5, {1, 0}}}, {{"count_monster", 10}, {"count_warrior", 9}});
  // The marker is a kind-7 warrior written to the store for cell 14, which is empty on the live
  // board. Any save would overwrite it with the empty cell, so finding it intact proves that
  // nothing was saved.
  plant_save_marker(14);
  auto queue = free_queue();
  auto units = army(c.family);
  // The drag is sent step by step instead of with the drag command, because the highlight has to
  // be checked while the unit is still held over cell 1.
  pointer("down", 0);
  frames(1);
  pointer("move", 1);
  frames(1);
  EXPECT_TRUE(board().list_cadres[1]->highlighted()) << "a cell of the same kind is still a target";
  pointer("up", 1);
  frames(1);
  EXPECT_TRUE(log().contains("end upgrate"));
  EXPECT_EQ(cells(), board_of({{0, c.unit}, {1, c.unit}, {5, {1, 0}}}));
  EXPECT_EQ(free_queue(), queue);
  EXPECT_EQ(army(c.family), units);
  EXPECT_FALSE(saved_since_marker(14)) << "nothing saved";
  const Cadre& home = *board().list_cadres[0];
  Family f = c.unit.monster ? Family::melee : Family::ranged;
  // The cell's data alone would not show a unit left hanging where it was dropped, so the holder's
  // position is compared with the cell's resting point.
  EXPECT_EQ(home.holder(f)->transform().position(), home.pos->transform().position()) << "the unit went home";

  restart();  // the planted marker comes back as a unit of its own
  EXPECT_EQ(cells(), board_of({{0, c.unit}, {1, c.unit}, {5, {1, 0}}, {14, {0, 7}}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardTopKind,
                         testing::Values(TopKindCase{"Monsters", {10, 0}, "monsters"},
                                         TopKindCase{"Warriors", {0, 9}, "warriors"}),
                         [](const testing::TestParamInfo<TopKindCase>& info) { return std::string(info.param.name); });

// A move differs from a merge in the army list: the moved unit keeps its place and only its cell
// number changes. The saved board holds no such order, so a restart rebuilds the list by cell
// number.
TEST_F(BoardDrag, MovingToAFreeCellKeepsTheArmyOrderAndSaves) {
  open_with_board({{2, {1, 0}}, {4, {3, 0}}, {12, {0, 1}}});
  run_ok("drag 2 5");
  EXPECT_EQ(cells(), board_of({{4, {3, 0}}, {5, {1, 0}}, {12, {0, 1}}}));
  EXPECT_EQ(saved_cells(), cells());
  // Cell 5 is taken out of the middle of the queue, not from its front, and the vacated cell 2
  // goes to the end.
  EXPECT_EQ(free_queue(), (std::vector<int>{0, 1, 3, 6, 7, 8, 9, 10, 11, 13, 14, 2}));
  EXPECT_EQ(army("monsters"), (Army{{1, 5}, {3, 4}}));
  run_ok("drag 12 13");
  EXPECT_EQ(army("warriors"), (Army{{1, 13}}));
  EXPECT_EQ(saved_cells()[13], (CellUnits{0, 1}));

  restart();
  EXPECT_EQ(cells(), board_of({{4, {3, 0}}, {5, {1, 0}}, {13, {0, 1}}}));
  EXPECT_EQ(army("monsters"), (Army{{3, 4}, {1, 5}})) << "a restart lists the army in board order";
}

TEST_F(BoardDrag, AnotherKindIsNeverATargetAndTheDropFallsOnTheLastEligibleCell) {
  // Each drag goes between neighbours (0 | 1 | 2 in the front row, 5 behind 2): it passes over
  // nothing else.
  const std::map<int, CellUnits> start = {{0, {3, 0}}, {1, {4, 0}}, {2, {0, 2}}, {5, {1, 0}}};
  // Cell 1 is flanked by another monster kind and a warrior, and cell 5 lies behind that warrior,
  // so each drag meets one ineligible neighbour and has only its own cell to fall back on.
  open_with_board(start);
  plant_save_marker(14);
  run_ok("drag 0 1");
  EXPECT_EQ(cells()[0], (CellUnits{3, 0}));
  EXPECT_EQ(cells()[1], (CellUnits{4, 0}));
  EXPECT_FALSE(log().contains("cadre_1"));
  EXPECT_FALSE(saved_since_marker(14)) << "dropped home: nothing saved";
  const Cadre& home = *board().list_cadres[0];
  EXPECT_EQ(home.holder(Family::melee)->transform().position(), home.pos->transform().position());
  // No cell may stay active or lit after the drop, or the next drag would start with a stale
  // target.
  for (auto& cell : board().list_cadres) EXPECT_FALSE(cell->active || cell->highlighted()) << cell->object().name;

  // A warrior over a monster, and a monster over a warrior: never highlighted either.
  log().clear();
  run_ok("drag 2 1");
  EXPECT_FALSE(log().contains("cadre_1"));
  // The previous drag started on cell 2, and the clicked cell is the first to be highlighted, so
  // its name may be in the log already and would spoil the next check.
  log().clear();
  run_ok("drag 5 2");
  EXPECT_FALSE(log().contains("cadre_2"));
  EXPECT_EQ(cells(), board_of(start));
  EXPECT_FALSE(saved_since_marker(14));
}

// The path from 0 to 2 crosses free cell 1, which becomes the target. Cell 2 holds another kind
// and does not replace it, so the release over cell 2 still drops the monster in cell 1.
TEST_F(BoardDrag, PassingAFreeCellOnTheWayToAnotherKindDropsOnTheFreeCell) {
  open_with_board({{0, {3, 0}}, {2, {4, 0}}});
  run_ok("drag 0 2");
  EXPECT_EQ(cells(), board_of({{1, {3, 0}}, {2, {4, 0}}}));
  EXPECT_EQ(saved_cells(), cells());
}

TEST_F(BoardDrag, ReleasingOffTheBoardAfterAFreeCellMovesThere) {
  open_with_board({{0, {1, 0}}});
  pointer("down", 0);
  pointer("move", 1);
  run_ok("move 540 150");  // far beyond the board, over the enemy side
  EXPECT_EQ(board().character->transform().position().y, 0.5f) << "the dragged unit hangs over the ground";
  run_ok("up 540 150");
  EXPECT_EQ(cells(), board_of({{1, {1, 0}}}));
  // A finished drag must clear both the flag and the reference to the dragged unit, even when the
  // release was off the board.
  EXPECT_FALSE(board().can_move);
  EXPECT_FALSE(board().character);
}

// The pointer goes over free cell 5 and back, so the target must return to the clicked cell; if it
// stayed on 5, the release would move the monster there.
TEST_F(BoardDrag, DroppingOnItsOwnCellPutsItBackAndSavesNothing) {
  plant_save_marker(14);
  pointer("down", 2);
  pointer("move", 5);
  pointer("move", 2);
  pointer("up", 2);
  EXPECT_EQ(cells(), board_of({{2, {1, 0}}, {12, {0, 1}}}));
  EXPECT_FALSE(saved_since_marker(14));
  // A save logs this line for a kind-1 monster, and cell 2 holds one, so its absence is a second
  // sign that no save ran.
  EXPECT_FALSE(log().contains("add list monster"));
  const Cadre& home = *board().list_cadres[2];
  EXPECT_EQ(home.holder(Family::melee)->transform().position(), home.pos->transform().position());
}

// A drag can begin only with the press itself: sliding onto the occupied cell 2 afterwards, with
// the pointer already down, must not pick up its monster.
TEST_F(BoardDrag, PressOnAnEmptyCellOrBesideTheBoardStartsNothing) {
  pointer("down", 4);
  pointer("move", 2);
  pointer("up", 2);
  run_ok("down 540 150");
  pointer("move", 2);
  pointer("up", 2);
  EXPECT_EQ(cells(), board_of({{2, {1, 0}}, {12, {0, 1}}}));
  EXPECT_FALSE(log().contains("cadre_2"));
}

TEST_F(BoardDrag, HoverTicksOnEveryChangeOfHighlightButNotTheFirst) {
  // Cell 1 is free and cell 2 holds another kind, so the targets for the monster of cell 0 are
  // cells 0 and 1. Over the path 0, 1, 2, 1, 0 the highlight changes twice, giving two ticks.
  open_with_board({{0, {1, 0}}, {2, {5, 0}}});
  int before = ui().vibrate_requests;
  pointer("down", 0);
  EXPECT_EQ(ui().vibrate_requests, before) << "the first highlight (the clicked cell) gives no tick";
  pointer("move", 0);
  EXPECT_EQ(ui().vibrate_requests, before);
  pointer("move", 1);
  EXPECT_EQ(ui().vibrate_requests, before + 1);
  pointer("move", 2);  // another kind: ignored
  EXPECT_EQ(ui().vibrate_requests, before + 1);
  pointer("move", 1);
  EXPECT_EQ(ui().vibrate_requests, before + 1) << "still the highlighted cell";
  pointer("move", 0);
  EXPECT_EQ(ui().vibrate_requests, before + 2) << "back to the clicked cell ticks too";
  const Cadre& clicked = *board().list_cadres[0];
  const Cadre& free_cell = *board().list_cadres[1];
  EXPECT_TRUE(clicked.active && clicked.highlighted());
  EXPECT_FALSE(free_cell.active || free_cell.highlighted()) << "one cell is active at a time";
  // The release on the clicked cell adds no tick of its own.
  pointer("up", 0);
  EXPECT_EQ(ui().vibrate_requests, before + 2);
}

TEST_F(BoardDrag, FreeCellsAreFilledInTheOrderTheyBecameFree) {
  // Everything taken but cells 3 and 7; the two kind-1 monsters of cells 0 and 1 merge.
  std::map<int, CellUnits> full = {{0, {1, 0}}, {1, {1, 0}}, {2, {0, 1}}, {4, {0, 2}}, {5, {0, 3}}, {6, {0, 4}},
                                   {8, {0, 5}}, {9, {0, 6}}, {10, {0, 7}}, {11, {0, 8}}, {12, {0, 9}},
                                   {13, {5, 0}}, {14, {6, 0}}};
  open_with_board(full);
  EXPECT_EQ(free_queue(), (std::vector<int>{3, 7}));
  // The merge leaves its result in cell 0 and frees cell 1, which queues behind 3 and 7 although
  // its number is lower.
  run_ok("drag 1 0");
  EXPECT_EQ(free_queue(), (std::vector<int>{3, 7, 1}));
  ui().btn_add_monster_ads();
  ui().btn_add_warrior_ads();
  EXPECT_EQ(cells()[3], (CellUnits{1, 0}));
  EXPECT_EQ(cells()[7], (CellUnits{0, 1}));
  EXPECT_EQ(free_queue(), (std::vector<int>{1}));
  ui().btn_add_monster_ads();
  EXPECT_EQ(cells()[1], (CellUnits{1, 0}));
  EXPECT_TRUE(free_queue().empty());
  EXPECT_FALSE(log().contains("list is empty"));
  // Filling the last free cell logs nothing; only a further request with an empty queue does. It
  // is made on the board directly, and the last check shows that it leaves board and store in
  // agreement.
  board().add_monster_to_scene();
  EXPECT_TRUE(log().contains("list is empty"));
  EXPECT_EQ(saved_cells(), cells());
}

// Holding the board blocks both a new drag and the end of one in progress. The first half checks
// that a press picks nothing up, the second that a release does not drop what is already held.
TEST_F(BoardDrag, NoInputWhileTheBoardIsHeld) {
  plant_save_marker(14);
  board().set_game_run(false);
  run_ok("drag 2 5");
  pointer("down", 2);
  EXPECT_FALSE(board().can_move);
  pointer("up", 2);
  EXPECT_EQ(cells(), board_of({{2, {1, 0}}, {12, {0, 1}}}));
  EXPECT_FALSE(log().contains("cadre_2"));
  EXPECT_FALSE(saved_since_marker(14));

  // A drag in progress freezes where it is and goes on when the board is live again.
  board().set_game_run(true);
  pointer("down", 2);
  pointer("move", 5);
  board().set_game_run(false);
  pointer("up", 5);
  EXPECT_EQ(cells()[2], (CellUnits{1, 0}));
  // The release came while the board was held, so it was not acted on: the drag is still open and
  // the monster still belongs to cell 2.
  EXPECT_TRUE(board().can_move);
}

TEST_F(BoardDrag, DragCommandRejectsBadCells) {
  // Cells run from 0 to 14, so 15 is the first bad number. A command that succeeds returns no
  // message; value_or turns that into an empty text, so a missing error fails the check instead of
  // throwing.
  EXPECT_NE(run("drag 0 15").value_or("").find("no board cell 15"), std::string::npos);
  EXPECT_NE(run("drag x 1").value_or("").find("usage: drag A B"), std::string::npos);
  EXPECT_TRUE(run("drag 3 4") == std::nullopt) << "a drag from an empty cell is no error";
}

}  // namespace
}  // namespace mf::test
