// The board through the `mergefight` binary, as a tester's script sees it on a fresh data folder:
// the first dump, five thousand coins with U, a monster bought with coins, and a merge.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/platform/prefs_support.h"
#include "tests/support/mergefight_run.h"

namespace mf::test {
namespace {

// Drives a fresh board through the binary and compares two dumps, one before and one after a cheat
// key, a purchase and a merge. The numbers depend on each other: the coins pay for the monster, it
// lands in the first free cell, and dragging it onto its equal in cell 2 makes one of kind 2.
bool has(const nlohmann::json& list, const std::string& name) {
  for (auto& n : list)
    if (n == name) return true;
  return false;
}

TEST(BoardCli, BuyAndMergeOnAFreshGame) {
  TempFolder folder;
  const BinaryRun run = run_mergefight("--scene 1 --seed 3 --offline",
                                       "step 2\ndump\nkey u\nstep 1\nclick btn_monster_\ndrag 0 2\ndump\nquit\n",
                                       folder.path() / "data");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.malformed_lines().empty()) << "every line is one JSON object";
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  auto dumps = run.dumps();
  ASSERT_EQ(dumps.size(), 2u);

  const nlohmann::json& first = dumps[0];
  for (const char* field : {"scene", "t", "game_run", "level", "coin", "coin_monster", "coin_warrior", "count_monster",
                            "count_warrior", "sound", "vibration", "level_nbr_txt", "txt_mmoney", "txt_coin_monster",
                            "txt_coin_warrior", "txt_earning_win", "txt_earning_lose", "cells", "free", "players",
                            "enemies", "total_coin_in_level", "visible", "ads"})
    EXPECT_TRUE(first.contains(field)) << field;
  EXPECT_EQ(first["scene"], 1);
  EXPECT_EQ(first["coin"], 0);
  EXPECT_EQ(first["level_nbr_txt"], "LEVEL1");
  EXPECT_EQ(first["cells"].size(), 15u);
  EXPECT_EQ(first["cells"][2]["monster"], 1);
  EXPECT_EQ(first["cells"][12]["warrior"], 1);
  // The 15 cells, numbered from 0, without 2 and 12, where the first monster and warrior stand.
  EXPECT_EQ(first["free"], nlohmann::json({0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14}));
  EXPECT_TRUE(has(first["visible"], "btn_monster_ads"));
  EXPECT_FALSE(has(first["visible"], "btn_monster_"));
  EXPECT_EQ(first["players"]["monsters"][0]["cell"], 2);
  EXPECT_FALSE(first["enemies"]["monsters"].empty());
  for (const char* part : {"full_screen", "shown"}) EXPECT_TRUE(first["ads"].contains(part)) << part;

  const nlohmann::json& last = dumps[1];
  // 5000 from the key less the first price of 4; the next monster then costs 132.
  EXPECT_EQ(last["coin"], 4996);
  EXPECT_EQ(last["txt_mmoney"], "4996");
  EXPECT_EQ(last["coin_monster"], 132);
  EXPECT_EQ(last["txt_coin_monster"], "132");
  EXPECT_EQ(last["cells"][0]["monster"], 0);
  EXPECT_EQ(last["cells"][2]["monster"], 2);
  // The merge emptied cell 0, which joins the end of the free list; the list is not kept sorted.
  EXPECT_EQ(last["free"].back(), 0);
  // Not the number on the board: it reads 2 while a single monster is left after the merge.
  EXPECT_EQ(last["count_monster"], 2);
  EXPECT_EQ(last["game_run"], false);
  EXPECT_TRUE(has(last["visible"], "new_character_monster_panel"));
  ASSERT_EQ(last["players"]["monsters"].size(), 1u);
  EXPECT_EQ(last["players"]["monsters"][0]["kind"], 2);
  EXPECT_EQ(last["players"]["monsters"][0]["cell"], 2);
}

}  // namespace
}  // namespace mf::test
