// Making the game's sounds (done once per run, when the game scene is first built), and the audio
// system's frame with a battle's worth of voices.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/sounds.h"
#include "platform/audio.h"

namespace {

std::vector<std::string_view> all_names() {
  std::vector<std::string_view> names = mf::art::interface_sound_names();
  for (auto n : mf::art::effect_sound_names()) names.push_back(n);
  return names;
}

// Every clip the scene uses: each interface sound and every variant of each effect.
void BM_SynthesiseAllClips(benchmark::State& st) {
  const auto names = all_names();
  const auto& effects = mf::art::effect_sound_names();
  double seconds = 0;
  for (auto _ : st) {
    seconds = 0;
    for (auto name : names) {
      const bool effect = std::find(effects.begin(), effects.end(), name) != effects.end();
      for (int v = 0; v < (effect ? mf::art::kEffectVariants : 1); ++v) {
        mf::ClipRef clip = mf::art::synthesise_sound(name, v);
        seconds += clip->length();
        benchmark::DoNotOptimize(clip->samples().data());
      }
    }
  }
  st.counters["audio_seconds"] = seconds;
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

void BM_SynthesiseOne(benchmark::State& st, std::string_view name) {
  for (auto _ : st) benchmark::DoNotOptimize(mf::art::synthesise_sound(name));
}
BENCHMARK_CAPTURE(BM_SynthesiseOne, button, "button")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SynthesiseOne, win, "win")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SynthesiseOne, worriorpunch, "worriorpunch")->Unit(benchmark::kMicrosecond);

// The silent system's bookkeeping per frame with N voices playing (placed, moving listener).
void BM_AudioFrame(benchmark::State& st) {
  mf::NullAudio audio;
  mf::ClipRef clip = mf::art::make_sound("win");
  for (int i = 0; i < st.range(0); ++i) {
    mf::VoiceSettings s;
    s.clip = clip;
    s.loop = true;
    s.spatial_blend = 1.0f;
    s.position = {static_cast<float>(i), 0.0f, 0.0f};
    audio.play(s);
  }
  for (auto _ : st) audio.advance(1.0f / 60.0f);
}
BENCHMARK(BM_AudioFrame)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
