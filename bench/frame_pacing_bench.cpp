// The window's frame pacing and the offscreen renderer's footprint:
//   BM_FrameLimiter      frames drawn in one second of real time under the limiter (counter
//                        `frames`: the cap, not the machine's speed, should set it)
//   BM_OffscreenFrames   memory kept per offscreen frame of the game scene (counter
//                        `rss_kib_per_frame`: about 0 once frames are finished)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/frame_limiter.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/window.h"
#include "scenes/scenes.h"

namespace {

void BM_FrameLimiter(benchmark::State& st) {
  const int fps = static_cast<int>(st.range(0));
  double frames = 0;
  for (auto _ : st) {
    mf::app::FrameLimiter limiter(fps);
    using Clock = mf::app::FrameLimiter::Clock;
    const auto end = Clock::now() + std::chrono::seconds(1);
    frames = 0;
    while (Clock::now() < end) {
      benchmark::DoNotOptimize(frames += 1);  // a frame that costs nothing: the worst case
      std::this_thread::sleep_until(limiter.after_frame(Clock::now()));
    }
  }
  st.counters["frames"] = frames;
}
BENCHMARK(BM_FrameLimiter)->Arg(60)->Arg(144)->Iterations(1)->Unit(benchmark::kMillisecond);

long resident_kib() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_OffscreenFrames(benchmark::State& st) {
  const auto dir = std::filesystem::temp_directory_path() / "mf_offscreen_bench";
  std::filesystem::remove_all(dir);
  mf::Engine engine({.data_dir = dir});
  auto window = mf::Window::open({.width = 540, .height = 960, .offscreen = true});
  if (!window) {
    st.SkipWithError("no offscreen GL");
    return;
  }
  engine.set_renderer(window->create_renderer());
  mf::scenes::register_all_scenes();
  engine.load_scene_now(1);
  engine.run_frames(60);  // shaders built, pools filled
  const long before = resident_kib();
  long frames = 0;
  for (auto _ : st) {
    engine.frame();
    ++frames;
  }
  st.counters["rss_kib_per_frame"] = static_cast<double>(resident_kib() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_OffscreenFrames)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
