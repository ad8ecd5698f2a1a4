// Cost of ray casts and fixed steps in the physics world.

#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace mf {
namespace {

// 100 boxes in a 10 x 10 grid on the x-z plane, layers alternating 8 and 9 like board cells on
// two layers; a ground plane under them.
void build_grid(Scene& s) {
  s.create("ground").add<PlaneCollider>();
  for (int i = 0; i < 100; ++i) {
    GameObject& o = s.create("cell" + std::to_string(i));
    o.layer = 8 + i % 2;
    o.transform().local_position = {(i % 10) * 2.0f, 0.5f, (i / 10) * 2.0f};
    o.add<BoxCollider>();
  }
}

// A ray along the grid's first row, as a camera ray that crosses several cells would.
const Ray kRowRay{{-5.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}};

void BM_RaycastThrough100Boxes(benchmark::State& state) {
  Engine engine;
  SceneManager::register_scene(0, "grid", build_grid);
  engine.load_scene_now(0);
  engine.frame();
  const LayerMask mask = state.range(0) ? layer_bit(9) : kAllLayers;
  for (auto _ : state) benchmark::DoNotOptimize(Physics::raycast(kRowRay, Physics::kInfinity, mask));
}
BENCHMARK(BM_RaycastThrough100Boxes)->Arg(0)->Arg(1)->ArgName("masked");

void BM_RaycastDownThrough100Boxes(benchmark::State& state) {
  Engine engine;
  SceneManager::register_scene(0, "grid", build_grid);
  engine.load_scene_now(0);
  engine.frame();
  const Ray down{{8.0f, 20.0f, 8.0f}, {0.0f, -1.0f, 0.0f}};
  for (auto _ : state) benchmark::DoNotOptimize(Physics::raycast(down, Physics::kInfinity, layer_bit(8)));
}
BENCHMARK(BM_RaycastDownThrough100Boxes);

void BM_RaycastAllThrough100Boxes(benchmark::State& state) {
  Engine engine;
  SceneManager::register_scene(0, "grid", build_grid);
  engine.load_scene_now(0);
  engine.frame();
  std::vector<RaycastHit> hits;
  for (auto _ : state) {
    Physics::raycast_all(kRowRay, Physics::kInfinity, kAllLayers, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_RaycastAllThrough100Boxes);

// One fixed step with 50 boxes dropped in a pile, awake (arg 0) or after they fell asleep (arg 1).
void BM_StepWith50Boxes(benchmark::State& state) {
  Engine engine;
  SceneManager::register_scene(0, "pile", [](Scene& s) {
    s.create("ground").add<PlaneCollider>();
    for (int i = 0; i < 50; ++i) {
      GameObject& o = s.create("box" + std::to_string(i));
      o.transform().local_position = {(i % 5) * 1.1f, 0.5f + (i / 25) * 1.1f, ((i / 5) % 5) * 1.1f};
      o.add<BoxCollider>();
      o.add<Rigidbody>();
    }
  });
  engine.load_scene_now(0);
  engine.frame();
  if (state.range(0)) engine.run_seconds(6.0);
  const std::vector<Rigidbody*> bodies = find_objects_of_type<Rigidbody>();
  for (auto _ : state) {
    if (!state.range(0))
      for (Rigidbody* r : bodies) r->wake_up();
    engine.physics().simulate(1.0f / 60.0f);
  }
}
BENCHMARK(BM_StepWith50Boxes)->Arg(0)->Arg(1)->ArgName("asleep")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mf

BENCHMARK_MAIN();
