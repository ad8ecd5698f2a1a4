// Cost of the battle: one frame of the real game scene with 15 units against 15, one frame of a
// stress arena with 200 against 200, and a whole level played headless from Fight to the result,
// given as a multiple of real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "game/battle/enemies.h"
#include "game/battle/monster.h"
#include "game/battle/players.h"
#include "game/battle/warrior.h"
#include "game/board/game_controller.h"
#include "data/data_dir.h"
#include "data/units_data.h"
#include "game/progress/game_manager.h"
#include "game/screens/ui_manager.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/navigation.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "scenes/game/battle_run.h"
#include "scenes/game/game_scene.h"
#include "scenes/game/game_scene_parts.h"
#include "scenes/scenes.h"

namespace mf {
namespace {

UnitCatalogue units() {
  static UnitCatalogue catalogue = load_units(data_dir() / "units.toml").value();
  return catalogue;
}

// The game scene with a full board (ten monsters, five warriors, all kind 3) against a layout of
// eight melee and seven ranged kind-3 units, Fight pressed.
void open_full_battle(Engine& engine) {
  Prefs& store = engine.prefs();
  store.set_int(GameManager::kFirstTimeKey, 0);
  for (int n = 0; n < GameManager::kSavedCells; ++n) {
    store.set_int(GameManager::monster_key(n), n < 10 ? 3 : 0);
    store.set_int(GameManager::warrior_key(n), n < 10 ? 0 : 3);
  }
  engine.load_scene_now(kGameSceneIndex);
  LevelLayout layout;
  layout.monsters.assign(8, 3);
  layout.warriors.assign(7, 3);
  find_object_of_type<GameController>(true)->levels_list = level_templates({layout}, units());
  engine.run_frames(2);
  find_object_of_type<UiManager>(true)->btn_fight();
}

bool battle_running() {
  GameController* board = find_object_of_type<GameController>(true);
  return board && board->game_run();
}

void BM_BattleFrame15v15(benchmark::State& state) {
  Engine engine;
  scenes::register_all_scenes();
  open_full_battle(engine);
  engine.run_frames(60);  // the armies have met
  for (auto _ : state) {
    if (!battle_running()) {
      state.PauseTiming();
      open_full_battle(engine);
      engine.run_frames(60);
      state.ResumeTiming();
    }
    engine.frame();
  }
}
BENCHMARK(BM_BattleFrame15v15)->Unit(benchmark::kMicrosecond);

// A wide arena (not the board) with two armies of three melee units to one ranged unit each,
// every unit tough enough to outlast the measurement.
void build_stress_arena(Scene& scene, int per_side) {
  UnitCatalogue catalogue = units();
  auto& eye = scene.create("Main Camera");
  eye.tag = "MainCamera";
  eye.transform().set_position({0, 40, -40});
  eye.transform().look_at({0, 0, 0});
  eye.add<Camera>();
  auto& floor = scene.create("ground");
  floor.add<NavMeshSource>().size = {90, 0.2f, 90};
  auto& players = scene.create("Players").add<Players>();
  auto& enemies = scene.create("Enemies").add<Enemies>();
  players.enemies_script = &enemies;
  enemies.Players_script = &players;
  auto& board = scene.create("GameController").add<GameController>();
  board.players_scripts = &players;
  board.enemies_script = &enemies;
  for (int side = 0; side < 2; ++side) {
    bool enemy = side == 1;
    auto& root = scene.create(enemy ? "enemy_army" : "player_army");
    for (int i = 0; i < per_side; ++i) {
      int row = i / 25, column = i % 25;
      Vec3 at{(column - 12) * 1.6f, 0.0f, (enemy ? 6.0f : -6.0f) + (enemy ? 1.6f : -1.6f) * row};
      if (i % 4 == 3) {
        Warrior& w = add_warrior_model(scene, root, 3, catalogue, enemy);
        w.transform().set_position(at);
        w.health = 1000000;
        (enemy ? enemies.list_active_warriors : players.list_active_warriors).emplace_back(&w);
      } else {
        Monster& m = add_monster_model(scene, root, 3, catalogue, enemy);
        m.transform().set_position(at);
        m.health = 1000000;
        (enemy ? enemies.list_active_monsters : players.list_active_monsters).emplace_back(&m);
      }
    }
  }
}

void BM_StressFrame200v200(benchmark::State& state) {
  Engine engine;
  SceneManager::register_scene(40, "stress arena", [](Scene& s) { build_stress_arena(s, 200); });
  engine.load_scene_now(40);
  engine.frame();
  find_object_of_type<Players>(true)->choose_enemy_for_fight_start();
  find_object_of_type<Enemies>(true)->choose_player_for_fight_start();
  engine.run_frames(180);  // the fronts have met
  for (auto _ : state) engine.frame();
  state.counters["agents"] = engine.navigation().agent_count();
}
BENCHMARK(BM_StressFrame200v200)->Unit(benchmark::kMicrosecond);

// Level 1 from the first-start board, Fight to the result. The counter is game time simulated
// per second of real time.
void BM_WholeLevelHeadless(benchmark::State& state) {
  double game_seconds = 0, real_seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BattleRun run(static_cast<std::uint64_t>(state.iterations()) + 1);
    state.ResumeTiming();
    auto begin = std::chrono::steady_clock::now();
    BattleRun::Outcome outcome = run.fight();
    real_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    game_seconds += outcome.seconds;
    benchmark::DoNotOptimize(outcome);
  }
  state.counters["x_realtime"] = real_seconds > 0 ? game_seconds / real_seconds : 0;
}
BENCHMARK(BM_WholeLevelHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mf

BENCHMARK_MAIN();
