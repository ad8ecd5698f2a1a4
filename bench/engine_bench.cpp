// One engine frame with many objects, each with an idle component.
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/scene.h"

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

}  // namespace

BENCHMARK_MAIN();
