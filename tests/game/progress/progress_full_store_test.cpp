// The game on a store that cannot be written (a full disk): an action that spends coins or
// changes the board is refused whole with a notice on screen, earnings wait in memory, and once
// the store takes writes again the next action lands whole with them.
#include "platform/scene.h"
#include "tests/game/board_scene_fixture.h"

namespace mf::test {
namespace {

using FullStore = GameSceneTest;

TEST_F(FullStore, ActionsAreRefusedWholeWithANoticeAndLandWholeOnceTheStoreRecovers) {
  open_with_board({{0, {1, 0}}, {1, {1, 0}}, {12, {0, 1}}}, {{"coin", 300}});
  const auto board = cells();
  const auto saved = saved_cells();
  ASSERT_FALSE(shown("save_notice"));
  {
    FullDisk full;
    run_ok("click btn_monster_");
    EXPECT_EQ(cells(), board) << "no unit placed";
    EXPECT_TRUE(shown("save_notice"));
    run_ok("drag 0 1");
    EXPECT_EQ(cells(), board) << "no merge";
    run_ok("drag 12 13");
    EXPECT_EQ(cells(), board) << "no move";
    EXPECT_EQ(army("monsters").size(), 2u);
    ui().progress->match().earn(7);  // a hit's coins during a fight
  }
  Json now = dump();
  EXPECT_EQ(now["coin"], 307);
  EXPECT_EQ(now["txt_mmoney"], "307");
  EXPECT_EQ(now["coin_monster"], 4);
  EXPECT_EQ(saved_cells(), saved);
  EXPECT_EQ(store().get_int("coin"), 300) << "nothing of the refused actions reached the store";
  EXPECT_EQ(store().get_int("coin_monster"), 4);
  run_ok("wait 4.5");
  EXPECT_FALSE(shown("save_notice")) << "the notice goes after a few seconds";

  run_ok("click btn_monster_");
  EXPECT_EQ(saved_cells(), cells());
  EXPECT_EQ(store().get_int("coin"), 303) << "the waiting coins landed with the purchase";
  EXPECT_EQ(store().get_int("coin_monster"), 132);

  restart();
  EXPECT_EQ(dump()["coin"], 303);
  EXPECT_EQ(cells()[2], (CellUnits{1, 0}));
}

// A fight's coins earned while the disk was full, the disk freed, and the scene loads again (the
// result panel's exits reload it) before any other write: the new scene reads the balance from
// the store, so the waiting coins must be in it by then.
TEST_F(FullStore, CoinsWaitingWhenTheSceneReloadsLandInTheStore) {
  open_with_board({{12, {0, 1}}}, {{"coin", 300}});
  {
    FullDisk full;
    ui().progress->match().earn(7);
  }
  ASSERT_EQ(store().get_int("coin"), 300) << "the coins wait in memory";
  SceneManager::load(SceneManager::active_build_index());
  frames(2);
  EXPECT_EQ(dump()["coin"], 307);
  EXPECT_EQ(store().get_int("coin"), 307);
  restart();
  EXPECT_EQ(dump()["coin"], 307);
}

// The disk fills after one more write-ahead frame: room for one commit that changes one page of
// the store, not for a second. A purchase written as several commits would land in part.
TEST_F(FullStore, APurchaseLandsWholeWhenTheDiskFillsAfterItsFirstCommit) {
  open_with_board({{12, {0, 1}}}, {{"coin", 300}});
  store().set_int("warm_up", 1);  // the log starts again with the first write after a load
  {
    LogEnd end = log_end(folder_.path());
    FullDisk full(end.next_frame + end.frame_size);
    store().set_int("probe", 1);
    store().set_int("probe", 2);
    ASSERT_EQ(store().get_int("probe"), 1) << "the trap lets one commit through and not the next";
  }
  {
    LogEnd end = log_end(folder_.path());
    FullDisk full(end.next_frame + end.frame_size);
    run_ok("click btn_monster_");
  }
  EXPECT_EQ(store().get_int("monster_type0"), 1) << "the purchase fits in one commit";
  EXPECT_EQ(store().get_int("coin"), 296);
  EXPECT_EQ(store().get_int("coin_monster"), 132);
  EXPECT_EQ(saved_cells(), cells());
}

}  // namespace
}  // namespace mf::test
