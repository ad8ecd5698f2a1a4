// The game on a save that can be read but not written: the session plays from a copy in
// memory, so a won level and its coins carry into the next scene load, and the save on disk
// stays as it was.
#include "platform/scene.h"
#include "tests/game/board_scene_fixture.h"

namespace mf::test {
namespace {

const bool kReadOnlyGame = register_child_scenario("read_only_game", [](const ChildContext& c) {
  become_unprivileged();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_NE(access(c.folder.c_str(), W_OK), 0) << "still writable";
  Engine engine(EngineConfig{.data_dir = c.folder});
  EXPECT_TRUE(engine.prefs().opening().read_only);
  scenes::register_all_scenes();
  engine.load_scene_now(kGameSceneIndex);
  engine.run_frames(2);
  Match& match = find_object_of_type<UiManager>(true)->progress->match();
  match.earn(40);
  ASSERT_TRUE(match.decide(MatchResult::won));

  SceneManager::load(SceneManager::active_build_index());
  engine.run_frames(2);
  Json now = Automation::dump();
  EXPECT_EQ(now["coin"], 340);
  EXPECT_EQ(now["level_nbr_txt"], "LEVEL4") << "the won level, not the one the session started on";
  EXPECT_EQ(SceneManager::kept<GameManager>()->level(), 3);
});

TEST(ReadOnlySave, AWonLevelCarriesIntoTheNextSceneAndTheFileStaysAsItWas) {
  TempFolder root;
  const fs::path folder = root / "store";
  seed_crash_store(folder, {{"coin", 300}, {"level_general", 2}});
  const std::string bytes = read_file(folder / "prefs.sqlite");
  hand_to_nobody(folder);
  make_read_only(folder);
  {
    ChildProcess child("read_only_game", folder, root / "child-output.txt");
    EXPECT_EQ(child.wait(), 0) << child.output();
  }
  fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(read_file(folder / "prefs.sqlite"), bytes);
  Prefs prefs(folder);
  EXPECT_EQ(prefs.get_int("coin"), 300);
  EXPECT_EQ(prefs.get_int("level_general"), 2);
}

}  // namespace
}  // namespace mf::test
