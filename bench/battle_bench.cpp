// Cost of the battle, timed where it holds still: armies of units that cannot die, sent back to
// where they stood every cycle so that they never meet and every agent keeps walking. Each case
// times one game frame and, in the same loop, the bare library doing the same agents' walk on the
// same nav-mesh with the same crowd settings, and prints the ratios of their medians:
// - `ratio`: against one bare dtCrowd::update of agents walking to where the game's were sent;
// - `ratio_same_work`: against the bare library doing what the game asks of it each frame: every
//   melee unit gives its agent its victim's position again (that is how a unit follows a moving
//   opponent), so the bare agents chase each other the same way (the victim's agent position and
//   polygon taken as they are, no search) with the same slide of the path's end, before the same
//   dtCrowd::update.
// The counters say what was timed: agents in the crowd, agents walking, units alive.
//
// Beside them: a full board against level 30's army fought to its end, and level 1 played from
// the first-start board, both as game seconds per second of real time.
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/data_dir.h"
#include "data/levels_data.h"
#include "data/units_data.h"
#include "game/battle/enemies.h"
#include "game/battle/monster.h"
#include "game/battle/players.h"
#include "game/battle/warrior.h"
#include "game/board/game_controller.h"
#include "game/progress/game_manager.h"
#include "game/screens/ui_manager.h"
#include "platform/backends/detour/crowd_params.h"
#include "platform/backends/detour/nav_geometry.h"
#include "platform/backends/detour/nav_mesh_bake.h"
#include "platform/backends/detour/navigation_state.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/navigation.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "scenes/game/battle_run.h"
#include "scenes/game/game_scene.h"
#include "scenes/game/game_scene_parts.h"
#include "scenes/scenes.h"

namespace mf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::int32_t kUndying = 1000000000;
constexpr float kWalking = 0.2f;  // units/s: an agent slower than this stands

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point begin) { return std::chrono::duration<double>(Clock::now() - begin).count(); }

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

UnitCatalogue units() {
  static UnitCatalogue catalogue = load_units(data_dir() / "units.toml").value();
  return catalogue;
}

// Every unit of both armies.
struct Armies {
  std::vector<Monster*> monsters;
  std::vector<Warrior*> warriors;
};

template <class Army>
void add_units(const Army* army, Armies& out) {
  if (!army) return;
  for (auto& m : army->list_active_monsters)
    if (m) out.monsters.push_back(m.get());
  for (auto& w : army->list_active_warriors)
    if (w) out.warriors.push_back(w.get());
}

Armies armies() {
  Armies a;
  if (GameController* board = find_object_of_type<GameController>(true)) {
    add_units(board->players_scripts.get(), a);
    add_units(board->enemies_script.get(), a);
  }
  return a;
}

void make_undying(const Armies& a) {
  for (Monster* m : a.monsters) m->health = m->max_health = kUndying;
  for (Warrior* w : a.warriors) w->health = w->max_health = kUndying;
}

int units_alive(const Armies& a) {
  int alive = 0;
  for (Monster* m : a.monsters) alive += m->active ? 1 : 0;
  for (Warrior* w : a.warriors) alive += w->active ? 1 : 0;
  return alive;
}

// The walking units of the game and where each stood when the cycle began.
class GameWalkers {
 public:
  explicit GameWalkers(const Armies& a) {
    for (Monster* m : a.monsters)
      if (NavMeshAgent* agent = m->get<NavMeshAgent>(); agent && agent->is_on()) {
        starts_.emplace_back(agent, agent->transform().position());
        victims_.push_back(m->target.get());
      }
  }
  // Whom the i-th walker chases: the index of another walker, or -1 for a unit that stands (then
  // `victim_at` is where it stands).
  int chased_walker(std::size_t i) const {
    for (std::size_t j = 0; j < starts_.size(); ++j)
      if (victims_[i] && &starts_[j].first->object() == victims_[i]) return static_cast<int>(j);
    return -1;
  }
  Vec3 victim_at(std::size_t i) const { return victims_[i] ? victims_[i]->transform().position() : starts_[i].second; }
  void send_back() const {
    for (auto& [agent, at] : starts_) agent->warp(at);
  }
  int walking() const {
    int n = 0;
    for (auto& [agent, at] : starts_) n += glm::length(agent->velocity()) > kWalking ? 1 : 0;
    return n;
  }
  const std::vector<std::pair<NavMeshAgent*, Vec3>>& starts() const { return starts_; }

 private:
  std::vector<std::pair<NavMeshAgent*, Vec3>> starts_;
  std::vector<const GameObject*> victims_;
};

// The same agents in a crowd of their own, on a mesh baked from the same scene with the same
// settings, each walking from the game agent's start to the game agent's destination.
class BareCrowd {
 public:
  BareCrowd(const GameWalkers& walkers, const NavMeshSettings& settings)
      : mesh_(detour::bake_nav_mesh(detour::collect_scene_geometry(), settings).mesh), crowd_(dtAllocCrowd()) {
    crowd_->init(Navigation::kMaxAgents, Navigation::kMaxAgentRadius, mesh_.get());
    detour::set_avoidance_presets(*crowd_);
    for (std::size_t i = 0; i < walkers.starts().size(); ++i) {
      const auto& [agent, at] = walkers.starts()[i];
      Member m{-1, at, agent->destination(), detour::crowd_params(*agent, 1.0f), walkers.chased_walker(i),
               walkers.victim_at(i), 0};
      const float reach[3] = {detour::kSnapReach, detour::kSnapReach, detour::kSnapReach};
      Vec3 on_mesh = m.victim;
      crowd_->getNavMeshQuery()->findNearestPoly(&m.victim.x, reach, crowd_->getFilter(0), &m.victim_ref, &on_mesh.x);
      m.victim = on_mesh;
      members_.push_back(m);
    }
    send_back();
  }

  void send_back() {
    const dtNavMeshQuery* query = crowd_->getNavMeshQuery();
    const float reach[3] = {5, 5, 5};
    for (Member& m : members_) {
      if (m.index >= 0) crowd_->removeAgent(m.index);
      m.index = crowd_->addAgent(&m.start.x, &m.params);
      dtPolyRef ref = 0;
      float target[3];
      query->findNearestPoly(&m.target.x, reach, crowd_->getFilter(0), &ref, target);
      if (m.index >= 0 && ref) crowd_->requestMoveTarget(m.index, ref, target);
    }
  }
  void update() { crowd_->update(kFrame, nullptr); }

  // Each agent is given its victim's position again, as the game's units do every frame, in the
  // cheapest form the library allows: a victim that walks is where its agent stands, on the first
  // polygon of its path, with no search; one that stands was looked up once. Then the path's end
  // is slid there when it is near enough and a new path asked for otherwise, as the game's
  // navigation does.
  void chase() {
    const dtNavMeshQuery* query = crowd_->getNavMeshQuery();
    const dtQueryFilter* filter = crowd_->getFilter(0);
    for (const Member& m : members_) {
      if (m.index < 0) continue;
      dtPolyRef ref = m.victim_ref;
      const float* target = &m.victim.x;
      if (m.chased >= 0 && members_[static_cast<std::size_t>(m.chased)].index >= 0) {
        const dtCrowdAgent* victim = crowd_->getAgent(members_[static_cast<std::size_t>(m.chased)].index);
        ref = victim->corridor.getFirstPoly();
        target = victim->npos;
      }
      if (!ref) continue;
      dtCrowdAgent& agent = *crowd_->getEditableAgent(m.index);
      if (agent.targetState == DT_CROWDAGENT_TARGET_VALID && !agent.partial &&
          dtVdist(agent.targetPos, target) < kSlideReach &&
          agent.corridor.moveTargetPosition(target, const_cast<dtNavMeshQuery*>(query), filter)) {
        const float* reached = agent.corridor.getTarget();
        if (std::abs(reached[0] - target[0]) < 1e-3f && std::abs(reached[2] - target[2]) < 1e-3f) {
          dtVcopy(agent.targetPos, reached);
          agent.targetRef = agent.corridor.getLastPoly();
          continue;
        }
      }
      crowd_->requestMoveTarget(m.index, ref, target);
    }
  }
  int walking() const {
    int n = 0;
    for (const Member& m : members_) {
      if (m.index < 0) continue;
      const float* v = crowd_->getAgent(m.index)->vel;
      n += v[0] * v[0] + v[2] * v[2] > kWalking * kWalking ? 1 : 0;
    }
    return n;
  }

 private:
  struct Member {
    int index;
    Vec3 start, target;
    dtCrowdAgentParams params;
    int chased;             // the member it chases, or -1
    Vec3 victim;            // where its victim stands when it chases no member, on the mesh
    dtPolyRef victim_ref;   // and on which polygon
  };
  static constexpr float kSlideReach = 1.5f;  // the game's navigation slides a path's end this far
  detour::NavMeshPtr mesh_;
  detour::CrowdPtr crowd_;
  std::vector<Member> members_;
};

// Times game frames, bare crowd steps and the bare chase in turn, sending all back every `cycle`
// frames.
void time_steady_battle(benchmark::State& state, Engine& engine, int cycle) {
  Armies a = armies();
  make_undying(a);
  engine.frame();  // every walker has its destination
  GameWalkers game(a);
  BareCrowd bare(game, engine.navigation().settings);
  BareCrowd chasing(game, engine.navigation().settings);
  game.send_back();
  std::vector<double> game_times, bare_times, chase_times;
  double walking = 0, bare_walking = 0, samples = 0;
  int in_cycle = 0;
  for (auto _ : state) {
    if (in_cycle == cycle) {
      game.send_back();
      bare.send_back();
      chasing.send_back();
      in_cycle = 0;
    }
    auto begin = Clock::now();
    engine.frame();
    const double game_seconds = seconds_since(begin);
    begin = Clock::now();
    bare.update();
    const double bare_seconds = seconds_since(begin);
    begin = Clock::now();
    chasing.chase();
    chasing.update();
    const double chase_seconds = seconds_since(begin);
    state.SetIterationTime(game_seconds);
    game_times.push_back(game_seconds);
    bare_times.push_back(bare_seconds);
    chase_times.push_back(chase_seconds);
    if (++in_cycle % 4 == 0) {
      walking += game.walking();
      bare_walking += bare.walking();
      ++samples;
    }
  }
  const double game_median = median(game_times), bare_median = median(bare_times),
               chase_median = median(chase_times);
  state.counters["agents"] = engine.navigation().agent_count();
  state.counters["walking"] = samples > 0 ? walking / samples : 0;
  state.counters["bare_walking"] = samples > 0 ? bare_walking / samples : 0;
  state.counters["alive"] = units_alive(a);
  state.counters["frame_us"] = game_median * 1e6;
  state.counters["bare_us"] = bare_median * 1e6;
  state.counters["ratio"] = bare_median > 0 ? game_median / bare_median : 0;
  state.counters["same_work_us"] = chase_median * 1e6;
  state.counters["ratio_same_work"] = chase_median > 0 ? game_median / chase_median : 0;
}

// The game scene with a full board (ten monsters, five warriors, all of `kind`) against
// `layout`, Fight pressed.
void open_board_battle(Engine& engine, int kind, const LevelLayout& layout) {
  Prefs& store = engine.prefs();
  store.set_int(GameManager::kFirstTimeKey, 0);
  for (int n = 0; n < GameManager::kSavedCells; ++n) {
    store.set_int(GameManager::monster_key(n), n < 10 ? kind : 0);
    store.set_int(GameManager::warrior_key(n), n < 10 ? 0 : kind);
  }
  engine.load_scene_now(kGameSceneIndex);
  find_object_of_type<GameController>(true)->levels_list = level_templates({layout}, units());
  engine.run_frames(2);
  find_object_of_type<UiManager>(true)->btn_fight();
}

bool battle_running() {
  GameController* board = find_object_of_type<GameController>(true);
  return board && board->game_run();
}

// 15 v 15 on the game's own board: ten melee and five ranged kind-3 units against eight melee
// and seven ranged ones.
// `picture` 1 does the picture's work on every frame, as a run that draws does (without the
// drawing itself); 0 is a headless run's frame.
void BM_BattleFrame15v15(benchmark::State& state) {
  Engine engine{EngineConfig{.keep_picture = state.range(0) != 0}};
  scenes::register_all_scenes();
  LevelLayout layout;
  layout.monsters.assign(8, 3);
  layout.warriors.assign(7, 3);
  open_board_battle(engine, 3, layout);
  engine.frame();
  time_steady_battle(state, engine, 24);  // the fronts are a second apart
}
BENCHMARK(BM_BattleFrame15v15)->ArgName("picture")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A wide arena (not the board) with two armies of three melee units to one ranged unit each,
// fronts `gap` units apart.
void build_stress_arena(Scene& scene, int per_side, float gap) {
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
  enemies.players_script = &players;
  auto& board = scene.create("GameController").add<GameController>();
  board.players_scripts = &players;
  board.enemies_script = &enemies;
  for (int side = 0; side < 2; ++side) {
    bool enemy = side == 1;
    auto& root = scene.create(enemy ? "enemy_army" : "player_army");
    for (int i = 0; i < per_side; ++i) {
      int row = i / 25, column = i % 25;
      const float z = gap * 0.5f + 1.6f * static_cast<float>(row);
      Vec3 at{(column - 12) * 1.6f, 0.0f, enemy ? z : -z};
      if (i % 4 == 3) {
        Warrior& w = add_warrior_model(scene, root, 3, catalogue, enemy);
        w.transform().set_position(at);
        (enemy ? static_cast<Army&>(enemies) : players).enlist(w);
        (enemy ? enemies.list_active_warriors : players.list_active_warriors).emplace_back(&w);
      } else {
        Monster& m = add_monster_model(scene, root, 3, catalogue, enemy);
        m.transform().set_position(at);
        (enemy ? static_cast<Army&>(enemies) : players).enlist(m);
        (enemy ? enemies.list_active_monsters : players.list_active_monsters).emplace_back(&m);
      }
    }
  }
}

void BM_StressFrame(benchmark::State& state) {
  const int per_side = static_cast<int>(state.range(0));
  Engine engine{EngineConfig{.keep_picture = state.range(1) != 0}};
  SceneManager::register_scene(40, "stress arena", [per_side](Scene& s) { build_stress_arena(s, per_side, 24); });
  engine.load_scene_now(40);
  engine.frame();
  find_object_of_type<Players>(true)->choose_enemy_for_fight_start();
  find_object_of_type<Enemies>(true)->choose_player_for_fight_start();
  time_steady_battle(state, engine, 90);  // 24 units apart: they would meet after about 3.5 s
}
BENCHMARK(BM_StressFrame)
    ->ArgNames({"per_side", "picture"})
    ->ArgsProduct({{50, 200}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A full board of kind-3 units against level 30's army, from Fight to the result or 15 s of game
// time, whichever comes first. The counter is game time simulated per second of real time.
// Beside it, what a bot player pays after each fight: the game scene unloaded and built again
// for the next try (reload_ms), and the rate counting that too (x_realtime_with_reload).
void BM_FullBoardFight(benchmark::State& state) {
  static const LevelLayout level30 = load_levels(data_dir() / "levels.toml").value().at(29);
  double game_seconds = 0, real_seconds = 0, reload_seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Engine engine;
    scenes::register_all_scenes();
    open_board_battle(engine, 3, level30);
    state.ResumeTiming();
    const auto begin = Clock::now();
    const double t0 = Time::time();
    for (int i = 0; i < 15 * 60 && battle_running(); ++i) engine.frame();
    real_seconds += seconds_since(begin);
    game_seconds += Time::time() - t0;
    state.PauseTiming();
    const auto reload = Clock::now();
    engine.load_scene_now(kGameSceneIndex);
    reload_seconds += seconds_since(reload);
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["x_realtime"] = real_seconds > 0 ? game_seconds / real_seconds : 0;
  state.counters["reload_ms"] = runs > 0 ? reload_seconds / runs * 1e3 : 0;
  state.counters["x_realtime_with_reload"] =
      real_seconds + reload_seconds > 0 ? game_seconds / (real_seconds + reload_seconds) : 0;
}
BENCHMARK(BM_FullBoardFight)->Unit(benchmark::kMillisecond);

// Level 1 from the first-start board, Fight to the result. The counter is game time simulated
// per second of real time.
void BM_WholeLevelHeadless(benchmark::State& state) {
  double game_seconds = 0, real_seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BattleRun run(static_cast<std::uint64_t>(state.iterations()) + 1);
    state.ResumeTiming();
    auto begin = Clock::now();
    BattleRun::Outcome outcome = run.fight();
    real_seconds += seconds_since(begin);
    game_seconds += outcome.seconds;
    benchmark::DoNotOptimize(outcome);
  }
  state.counters["x_realtime"] = real_seconds > 0 ? game_seconds / real_seconds : 0;
}
BENCHMARK(BM_WholeLevelHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mf

BENCHMARK_MAIN();
