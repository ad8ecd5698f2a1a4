// One engine frame with many objects, each with an idle component; a scene of many small objects
// built and unloaded; the game scene built and unloaded; handles copied and asked.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/engine.h"
#include "platform/scene.h"
#include "scenes/game/game_scene.h"
#include "scenes/scenes.h"

namespace {

class Idle : public mf::Component {
 public:
  void update() override { ++ticks; }
  int ticks = 0;
};

void BM_FrameWithIdleObjects(benchmark::State& st) {
  mf::Engine engine;
  mf::Scene& s = mf::SceneManager::active();
  for (int i = 0; i < st.range(0); ++i) s.create("o" + std::to_string(i)).add<Idle>();
  engine.frame();
  for (auto _ : st) engine.frame();
  st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

class Waiter : public mf::Component {
 public:
  mf::Routine loop() {
    while (true) co_await mf::wait_seconds(0.25f);
  }
  void start() override { start_routine(loop()); }
};

void BM_FrameWithWaitingRoutines(benchmark::State& st) {
  mf::Engine engine;
  mf::Scene& s = mf::SceneManager::active();
  for (int i = 0; i < st.range(0); ++i) s.create("w").add<Waiter>();
  engine.frame();
  for (auto _ : st) engine.frame();
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(400)->Unit(benchmark::kMicrosecond);

// A scene of `range(0)` objects in small trees (a root with three children, each with a component
// and one with a routine waiting), loaded, run for a frame and unloaded: the reload between fights.
void BM_SceneLoadAndUnload(benchmark::State& st) {
  mf::Engine engine;
  const int objects = static_cast<int>(st.range(0));
  mf::SceneManager::register_scene(90, "many", [objects](mf::Scene& s) {
    for (int i = 0; i < objects; i += 4) {
      mf::GameObject& root = s.create("unit");
      root.add<Idle>();
      for (int k = 0; k < 3; ++k) s.create("part", &root).add<Idle>();
      s.create("timer", &root).add<Waiter>();
    }
  });
  for (auto _ : st) {
    engine.load_scene_now(90);
    engine.frame();  // starts the routines
  }
  st.SetItemsProcessed(st.iterations() * objects);
}
BENCHMARK(BM_SceneLoadAndUnload)->Arg(8000)->Unit(benchmark::kMillisecond);

// The game scene as a bot player reloads it between fights: built (with its first frame, where
// its components start) and unloaded, each timed apart, in milliseconds.
void BM_GameSceneReload(benchmark::State& st) {
  mf::Engine engine;
  mf::scenes::register_all_scenes();
  constexpr int kNothing = 91;
  mf::SceneManager::register_scene(kNothing, "nothing", [](mf::Scene&) {});
  engine.load_scene_now(mf::kGameSceneIndex);  // the data files read and the unit models made once
  engine.frame();
  std::vector<double> build, unload;
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); };
  for (auto _ : st) {
    auto t = Clock::now();
    engine.load_scene_now(kNothing);
    unload.push_back(ms(t));
    t = Clock::now();
    engine.load_scene_now(mf::kGameSceneIndex);
    engine.frame();
    build.push_back(ms(t));
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  st.counters["build_ms"] = median(build);
  st.counters["unload_ms"] = median(unload);
}
BENCHMARK(BM_GameSceneReload)->Unit(benchmark::kMillisecond);

// Copying a handle and asking it, as systems holding many handles do every frame.
void BM_HandleCopyAndAsk(benchmark::State& st) {
  mf::Engine engine;
  mf::Scene& s = mf::SceneManager::active();
  std::vector<mf::Handle<mf::GameObject>> handles;
  for (int i = 0; i < 1000; ++i) handles.emplace_back(s.create("o"));
  std::vector<mf::Handle<mf::GameObject>> copies;
  copies.reserve(handles.size());
  for (auto _ : st) {
    copies.assign(handles.begin(), handles.end());
    int alive = 0;
    for (const auto& h : copies) alive += h ? 1 : 0;
    benchmark::DoNotOptimize(alive);
  }
  st.SetItemsProcessed(st.iterations() * 1000);
}
BENCHMARK(BM_HandleCopyAndAsk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
