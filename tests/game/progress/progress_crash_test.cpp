// The whole store through kills: the game process is killed (SIGKILL) at random moments of a
// script of purchases with coins and with ads, merges, moves, fights and prize claims. After each
// restart the store must be one that a completed action left, or the one the action under way
// was about to leave: every key but the balance exactly as after one of the two, and the coins
// adding up (balance + coins spent on units = coins earned, earned within what the two allow).
#include <chrono>
#include <map>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/game/board_scene_fixture.h"
#include "tests/support/game_process.h"

namespace mf::test {
namespace {

using Store = std::map<std::string, int>;

Store store_from(const nlohmann::json& prefs) {
  Store out;
  for (auto& [key, value] : prefs.items()) out[key] = value.get<int>();
  return out;
}

// Coins a family's purchases have cost, from the price they left: 4 + 128 n after n of them.
std::optional<long long> spent_for(int price) {
  if (price < 4 || (price - 4) % 128 != 0) return std::nullopt;
  long long n = (price - 4) / 128;
  return 4 * n + 128 * n * (n - 1) / 2;
}

std::optional<long long> earned(const Store& s) {
  auto find = [&](const char* key) { return s.count(key) ? s.at(key) : 0; };
  auto monsters = spent_for(find("coin_monster")), warriors = spent_for(find("coin_warrior"));
  if (!monsters || !warriors) return std::nullopt;
  return static_cast<long long>(find("coin")) + *monsters + *warriors;
}

// Coins are checked on their own; the time of the last visit is the wall clock's and differs
// from run to run.
Store without_coin(Store s) {
  s.erase("coin");
  s.erase("last_seen");
  return s;
}

// Rounds of shopping on the board, then a fight and its way out: a claim after a win, Next after
// a loss (the button of the other outcome is not on screen and only gives an error line).
std::string play_script(int rounds) {
  std::mt19937 pick(20261225);
  std::uniform_int_distribution<int> action(0, 9), cell(0, 14);
  std::string script = "step 2\nprefs\n";
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < 10; ++i) {
      int a = action(pick);
      if (a < 3) script += "click btn_monster_\n";
      else if (a < 4) script += "click btn_warrior_\n";
      else if (a < 5) script += "click btn_monster_ads\n";
      else script += "drag " + std::to_string(cell(pick)) + " " + std::to_string(cell(pick)) + "\n";
      script += "prefs\n";
    }
    script += "click btn_fight\nwait 20\nprefs\n";
    script += "click button_Claim\nwait 1.5\nstep 2\nprefs\n";
    script += "click btn_next\nstep 2\nprefs\n";
  }
  return script + "quit\n";
}

// Sleeping is too coarse for the few microseconds between two writes of one action.
void spin_for(std::chrono::microseconds wait) {
  auto until = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < until) {
  }
}

constexpr int kRounds = 3;
constexpr int kKillsPerShard = 55;

struct Reference {
  TempFolder root;
  fs::path pristine;
  std::vector<Store> states;  // the store after each action, in order
};

// The uninterrupted run, made once for every shard.
const Reference& reference() {
  // A static, not a leaked pointer, so its folder goes when the process ends.
  static Reference kept;
  static Reference* made = [] {
    auto* r = &kept;
    test::write_file(r->root / "script.txt", play_script(kRounds));
    r->pristine = r->root / "pristine";
    seed_crash_store(r->pristine, {{"coin", 1500}});
    fs::copy(r->pristine, r->root / "reference", fs::copy_options::recursive);
    GameProcess game(r->root / "reference", r->root / "script.txt");
    while (auto prefs = game.next("prefs")) r->states.push_back(store_from(*prefs));
    game.wait();
    return r;
  }();
  return *made;
}

class ProgressCrash : public ::testing::TestWithParam<int> {};

TEST_P(ProgressCrash, EveryRestartFindsAStoreThatACompletedActionLeft) {
  const Reference& ref = reference();
  const std::size_t actions = ref.states.size();
  ASSERT_EQ(actions, static_cast<std::size_t>(1 + kRounds * 13)) << "the script ran to its end";
  // The script must really spend, earn and fight.
  ASSERT_LT(ref.states.back().at("coin_monster") + ref.states.back().at("coin_warrior"), 10000);
  ASSERT_GT(ref.states.back().at("coin_monster"), 4);
  ASSERT_GT(ref.states.back().at("level_general"), 0);
  ASSERT_GT(*earned(ref.states.back()), *earned(ref.states.front()));

  std::mt19937 pick(std::random_device{}());
  TempFolder runs;
  for (int run = 0; run < kKillsPerShard; ++run) {
    fs::path folder = runs / ("run" + std::to_string(run));
    fs::copy(ref.pristine, folder, fs::copy_options::recursive);
    std::size_t seen = 0;
    {
      GameProcess game(folder, ref.root / "script.txt");
      int wanted = std::uniform_int_distribution<int>(1, static_cast<int>(actions) - 2)(pick);
      while (static_cast<int>(seen) < wanted && game.next("prefs")) ++seen;
      switch (run % 3) {
        case 0:  // during or right after a board save (each kind-1 monster logs while it is written)
          for (int line = std::uniform_int_distribution<int>(1, 4)(pick); line > 0; --line)
            while (game.next("prefs", "add list monster")) ++seen;
          spin_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300)(pick)));
          break;
        case 1:  // at a paying hit of a fight
          for (int line = std::uniform_int_distribution<int>(1, 30)(pick); line > 0; --line)
            while (game.next("prefs", "coins")) ++seen;
          spin_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300)(pick)));
          break;
        default:
          std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(pick)));
      }
      game.kill();
      while (game.next("prefs")) ++seen;  // what it printed before it died
    }
    ASSERT_GE(seen, 1u);
    Store found;
    {
      Prefs prefs(folder);
      for (auto& [key, value] : prefs.all()) found[key] = value;
    }
    const Store& last = ref.states[seen - 1];
    const Store& underway = ref.states[std::min(seen, actions - 1)];
    Store keys = without_coin(found);
    EXPECT_TRUE(keys == without_coin(last) || keys == without_coin(underway))
        << "run " << run << ": killed after " << seen << " actions; board, prices, level or kinds match neither";
    auto coins = earned(found);
    ASSERT_TRUE(coins.has_value()) << "run " << run << ": a price no purchase leaves";
    EXPECT_GE(*coins, *earned(last)) << "run " << run << ": coins spent that were never paid";
    EXPECT_LE(*coins, *earned(underway)) << "run " << run << ": coins that were never earned";

    // And the game opens on it with the army the board shows.
    Engine engine(EngineConfig{.data_dir = folder});
    scenes::register_all_scenes();
    engine.load_scene_now(kGameSceneIndex);
    engine.frame();
    Json dump = Automation::dump();
    std::size_t monsters = 0, warriors = 0;
    for (auto& c : dump["cells"]) {
      monsters += c["monster"].get<int>() != 0;
      warriors += c["warrior"].get<int>() != 0;
    }
    EXPECT_EQ(dump["players"]["monsters"].size(), monsters) << "run " << run;
    EXPECT_EQ(dump["players"]["warriors"].size(), warriors) << "run " << run;
    EXPECT_EQ(dump["coin"], found["coin"]) << "run " << run;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, ProgressCrash, testing::Range(0, 4));

}  // namespace
}  // namespace mf::test
