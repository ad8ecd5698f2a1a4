// Cost of a data load as each game scene load makes it: the units and levels files read and
// compared with what was parsed of them (`edited:0`), and read and parsed after an edit
// (`edited:1`, two texts of the same size in turn).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "data/data_dir.h"
#include "data/levels_data.h"
#include "data/units_data.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

void BM_LoadUnitsAndLevels(benchmark::State& state) {
  const bool edited = state.range(0) != 0;
  std::string pattern = (fs::temp_directory_path() / "mf-data-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  const fs::path folder = pattern;
  for (const char* name : {"units.toml", "levels.toml"}) fs::copy_file(data_dir() / name, folder / name);
  std::string levels;
  std::getline(std::ifstream(folder / "levels.toml"), levels, '\0');
  int turn = 0;
  for (auto _ : state) {
    if (edited) {
      state.PauseTiming();
      levels.back() = (++turn % 2) ? ' ' : '\n';  // a same-size edit past the last table
      std::ofstream(folder / "levels.toml", std::ios::trunc) << levels;
      state.ResumeTiming();
    }
    auto units = load_units(folder / "units.toml");
    auto layouts = load_levels(folder / "levels.toml");
    if (!units || !layouts) state.SkipWithError("the data files did not load");
    benchmark::DoNotOptimize(layouts->size());
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_LoadUnitsAndLevels)->Arg(0)->Arg(1)->ArgName("edited")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mf

BENCHMARK_MAIN();
