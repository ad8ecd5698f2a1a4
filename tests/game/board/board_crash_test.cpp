// The game process killed (SIGKILL) at random moments of a script of purchases, moves and
// merges, two times in three in the middle of a save: after every restart the store opens cleanly and the board holds exactly the units of
// the last completed save or of the save that was under way, never a lost or doubled unit.
#include <chrono>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/game/board_scene_fixture.h"
#include "tests/support/game_process.h"

namespace mf::test {
namespace {

using Board = std::vector<CellUnits>;

Board board_from_dump(const nlohmann::json& dump) {
  Board out;
  for (auto& c : dump["cells"]) out.push_back({c["monster"].get<int>(), c["warrior"].get<int>()});
  return out;
}

// Purchases (the free rewarded forms), and drags between cells picked at random: merges, moves
// and drops that change nothing, each followed by a dump of the board it left.
std::string churn_script(int actions) {
  std::mt19937 pick(20261223);
  std::uniform_int_distribution<int> action(0, 9), cell(0, 14);
  std::string script = "step 2\ndump\n";
  for (int i = 0; i < actions; ++i) {
    int a = action(pick);
    if (a < 4) script += "click btn_monster_ads\n";
    else if (a < 5) script += "click btn_warrior_ads\n";
    else script += "drag " + std::to_string(cell(pick)) + " " + std::to_string(cell(pick)) + "\n";
    script += "dump\n";
  }
  return script + "quit\n";
}

// Opens the game on a folder as a relaunch would; the board it restored and how it went.
struct Restart {
  Board board;
  bool store_clean = false;
  bool army_matches = false;
};

Restart relaunch(const fs::path& folder) {
  Restart r;
  Engine engine(EngineConfig{.data_dir = folder});
  Debug::Capture log;
  scenes::register_all_scenes();
  engine.load_scene_now(kGameSceneIndex);
  engine.frame();
  r.store_clean = engine.prefs().writable() && files_starting_with(folder, "prefs.sqlite.broken").empty();
  for (auto& line : log.lines())
    if (line.find("prefs.sqlite") != std::string::npos) r.store_clean = false;
  Json dump = Automation::dump();
  r.board = board_from_dump(dump);
  std::size_t monsters = 0, warriors = 0;
  for (auto& c : r.board) {
    monsters += c.monster != 0;
    warriors += c.warrior != 0;
  }
  r.army_matches = dump["players"]["monsters"].size() == monsters && dump["players"]["warriors"].size() == warriors;
  return r;
}

TEST(BoardCrash, KilledAtRandomTheGameRestartsOnTheLastOrTheUnderwaySave) {
  TempFolder root;
  const int kActions = 80;
  test::write_file(root / "script.txt", churn_script(kActions));
  fs::path pristine = root / "pristine";
  seed_crash_store(pristine);
  auto fresh_copy = [&](const std::string& name) {
    fs::path folder = root / name;
    fs::copy(pristine, folder, fs::copy_options::recursive);
    return folder;
  };

  // The uninterrupted run: the board after every action.
  std::vector<Board> states;
  {
    GameProcess game(fresh_copy("reference"), root / "script.txt");
    while (auto dump = game.next("dump")) states.push_back(board_from_dump(*dump));
    EXPECT_EQ(game.wait(), 0);
  }
  ASSERT_EQ(states.size(), static_cast<std::size_t>(kActions + 1));
  int changes = 0;
  for (std::size_t i = 1; i < states.size(); ++i) changes += states[i] != states[i - 1];
  ASSERT_GT(changes, kActions / 4) << "the script must keep changing the board";

  std::mt19937 pick(std::random_device{}());
  for (int run = 0; run < 50; ++run) {
    fs::path folder = fresh_copy("run" + std::to_string(run));
    std::size_t seen = 0;
    {
      GameProcess game(folder, root / "script.txt");
      int wanted = std::uniform_int_distribution<int>(1, kActions - 2)(pick);
      while (static_cast<int>(seen) < wanted && game.next("dump")) ++seen;
      if (run % 3 != 0) {
        // In the middle of a save: the board logs "add list monster" for each kind-1 monster
        // while it writes the cells; the kill comes at one of the first few.
        for (int line = std::uniform_int_distribution<int>(1, 4)(pick); line > 0; --line)
          while (game.next("dump", "add list monster")) ++seen;
      } else {
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(pick)));
      }
      game.kill();
      while (game.next("dump")) ++seen;  // what it printed before it died
    }
    ASSERT_GE(seen, 1u);
    Restart restarted = relaunch(folder);
    EXPECT_TRUE(restarted.store_clean) << "run " << run;
    EXPECT_TRUE(restarted.army_matches) << "run " << run;
    const Board& last = states[seen - 1];
    const Board& underway = states[std::min(seen, states.size() - 1)];
    EXPECT_TRUE(restarted.board == last || restarted.board == underway)
        << "run " << run << ": killed after " << seen << " dumps";
    fs::remove_all(folder);
  }
}

}  // namespace
}  // namespace mf::test
