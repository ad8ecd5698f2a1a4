// One rendered frame of the game scene's battle, offscreen on this machine's GL (llvmpipe here):
// a full board against the level's enemies, health bars, coin texts, shadows and the HUD.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/script.h"
#include "platform/window.h"
#include "scenes/scenes.h"

namespace {

// A board with every cell taken, so the battle has its most units on screen.
void fill_board(mf::Prefs& prefs) {
  prefs.set_int("firsttime_genaral", 1);
  for (int n = 0; n < 15; ++n) {
    const bool warrior = n >= 9;
    prefs.set_int("monster_type" + std::to_string(n), warrior ? 0 : 1 + n % 5);
    prefs.set_int("warrior_type" + std::to_string(n), warrior ? 1 + n % 5 : 0);
  }
}

// The driver compiles its shader code on the first draws of each kind; a frame of a running
// game has all of that behind it. Without this, a case that runs a single iteration (a slow
// resolution) would time the compiler.
void warm_up(mf::Renderer& renderer) {
  for (int i = 0; i < 3; ++i) renderer.render();
  glFinish();
}

void BM_BattleFrame(benchmark::State& st) {
  const auto dir = std::filesystem::temp_directory_path() / ("mf_render_bench_" + std::to_string(st.range(0)));
  std::filesystem::remove_all(dir);
  mf::Engine engine({.data_dir = dir});
  auto window = mf::Window::open({.width = static_cast<int>(st.range(0)), .height = static_cast<int>(st.range(1)),
                                  .offscreen = true});
  if (!window) {
    st.SkipWithError("no offscreen GL");
    return;
  }
  fill_board(engine.prefs());
  engine.set_renderer(window->create_renderer());
  mf::scenes::register_all_scenes();
  engine.load_scene_now(1);
  mf::ScriptRunner script(engine, [](const mf::Json&) {});
  script.run_line("step 5", 1);
  script.run_line("click btn_fight", 2);
  script.run_line("wait 2", 3);  // armies engaged, coin texts floating
  mf::Renderer* renderer = engine.renderer();
  warm_up(*renderer);
  for (auto _ : st) {
    renderer->render();
    glFinish();  // count the drawing itself, not only handing it to the driver
  }
  st.counters["pixels"] = static_cast<double>(st.range(0) * st.range(1));
}
BENCHMARK(BM_BattleFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor under every frame: clearing, copying the frame to the window and presenting it.
void BM_EmptyFrame(benchmark::State& st) {
  mf::Engine engine;
  auto window = mf::Window::open({.width = static_cast<int>(st.range(0)), .height = static_cast<int>(st.range(1)),
                                  .offscreen = true});
  if (!window) {
    st.SkipWithError("no offscreen GL");
    return;
  }
  engine.set_renderer(window->create_renderer());
  mf::Renderer* renderer = engine.renderer();
  warm_up(*renderer);
  for (auto _ : st) {
    renderer->render();
    glFinish();
  }
}
BENCHMARK(BM_EmptyFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // No display needed; keep Mesa's shader cache out of the home folder.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
