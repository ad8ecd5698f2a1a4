// Cost of one navigation frame in battle: two armies on a 40 x 40 floor, every agent chasing a
// unit of the other army by re-sending its destination each frame (as melee units do), then the
// crowd step and the write-back of the agents' transforms. Timed once the armies have met, when
// the crowd is dense and avoidance costs most.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine.h"
#include "platform/navigation.h"
#include "platform/scene.h"

namespace mf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::vector<NavMeshAgent*> spawn_army(Scene& scene, int count, float front_z, float direction,
                                      AvoidanceQuality quality) {
  std::vector<NavMeshAgent*> army;
  const int columns = count < 20 ? count : 20;
  for (int i = 0; i < count; ++i) {
    const int row = i / columns, column = i % columns;
    GameObject& o = scene.create("unit");
    o.transform().set_position({(column - (columns - 1) * 0.5f) * 1.5f, 0, front_z + direction * 1.5f * row});
    auto& agent = o.add<NavMeshAgent>();
    agent.avoidance = quality;
    army.push_back(&agent);
  }
  return army;
}

void BM_CrowdChase(benchmark::State& state) {
  const int agents = static_cast<int>(state.range(0));
  const auto quality = static_cast<AvoidanceQuality>(state.range(1));
  Engine engine;
  SceneManager::register_scene(0, "arena", [](Scene& s) {
    GameObject& floor = s.create("Floor");
    floor.transform().local_position = {0, -0.1f, 0};
    floor.add<NavMeshSource>().size = {40, 0.2f, 40};
  });
  engine.load_scene_now(0);
  Scene& scene = SceneManager::active();
  const auto players = spawn_army(scene, agents / 2, -4, -1, quality);
  const auto enemies = spawn_army(scene, agents - agents / 2, 4, 1, quality);
  std::vector<std::pair<NavMeshAgent*, Transform*>> chases;
  for (std::size_t i = 0; i < players.size(); ++i)
    chases.emplace_back(players[i], &enemies[(i * 7) % enemies.size()]->transform());
  for (std::size_t i = 0; i < enemies.size(); ++i)
    chases.emplace_back(enemies[i], &players[(i * 11) % players.size()]->transform());

  Navigation& nav = engine.navigation();
  auto step = [&] {
    for (auto& [agent, target] : chases) agent->set_destination(target->position());
    nav.update(kFrame);
  };
  for (int i = 0; i < 180; ++i) step();  // the armies meet
  for (auto _ : state) step();
  state.counters["agents"] = static_cast<double>(nav.agent_count());
  state.counters["us_per_agent"] =
      benchmark::Counter(static_cast<double>(agents) * static_cast<double>(state.iterations()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void quality_args(benchmark::internal::Benchmark* b) {
  for (int agents : {30, 400})
    for (auto q : {AvoidanceQuality::None, AvoidanceQuality::Low, AvoidanceQuality::Medium, AvoidanceQuality::High})
      b->Args({agents, static_cast<int>(q)});
  b->ArgNames({"agents", "avoidance"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_CrowdChase)->Apply(quality_args);

}  // namespace
}  // namespace mf

BENCHMARK_MAIN();
