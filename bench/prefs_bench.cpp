// Cost of the preferences store on disk: one write as each setter makes it, one read, and the
// transactions the game makes (a board save writes a unit key per cell and army in one go).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/prefs.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary folder, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "mf-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    prefs_ = std::make_unique<Prefs>(folder_);
  }
  ~TempStore() {
    prefs_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  Prefs& prefs() { return *prefs_; }

 private:
  fs::path folder_;
  std::unique_ptr<Prefs> prefs_;
};

// The game folds the log when a scene loads; a long run folds it now and then so that the
// figure is a write's, not a log growing for ever.
constexpr int kWritesPerCheckpoint = 500;

void BM_SetInt(benchmark::State& state) {
  TempStore store;
  Prefs& prefs = store.prefs();
  int n = 0;
  for (auto _ : state) {
    prefs.set_int("coin", n);
    if (++n % kWritesPerCheckpoint == 0) {
      state.PauseTiming();
      prefs.checkpoint();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  TempStore store;
  Prefs& prefs = store.prefs();
  prefs.set_int("coin", 120);
  for (auto _ : state) benchmark::DoNotOptimize(prefs.get_int("coin"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

// One transaction of `range(0)` writes: 30 is the two unit keys of the 15 cells, 45 a board
// save with a third key per cell.
void BM_Transaction(benchmark::State& state) {
  TempStore store;
  Prefs& prefs = store.prefs();
  std::vector<std::string> keys;
  const char* kinds[] = {"warrior_type", "monster_type", "cell_state"};
  for (int i = 0; i < state.range(0); ++i) keys.push_back(kinds[(i / 15) % 3] + std::to_string(i % 15));
  int round = 0;
  for (auto _ : state) {
    {
      auto tx = prefs.transaction();
      for (std::size_t i = 0; i < keys.size(); ++i) prefs.set_int(keys[i], (round + static_cast<int>(i)) % 11);
    }
    if (++round % 50 == 0) {
      state.PauseTiming();
      prefs.checkpoint();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Transaction)->Arg(30)->Arg(45)->ArgName("writes")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mf

BENCHMARK_MAIN();
