/*
 * Each step applies one part of the options or one device to the engine or the ad sandbox and
 * keeps no state here.
 */
#include "app/startup.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/haptics.h"
#include "platform/scene.h"

namespace mf::app {

std::uint64_t run_seed(const Options& o) {
  // Tests whether a seed was given, not its value, so a seed of 0 counts.
  if (o.seed) return *o.seed;
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

void apply_ad_options(const Options& o) {
  ads::SandboxOverrides overrides;
  if (o.ads_fill) overrides.fill_rate = static_cast<float>(*o.ads_fill);
  if (o.ads_latency) overrides.latency_seconds = static_cast<float>(*o.ads_latency);
  ads::set_sandbox_overrides(overrides);
}

void install_player_devices(Engine& engine) {
  std::string why;
  if (auto audio = open_openal_audio(&why)) engine.set_audio(std::move(audio));
  else std::fprintf(stderr, "mergefight: %s; playing without sound\n", why.c_str());
  engine.set_haptics(open_sdl_haptics());
}

bool load_first_scene(Engine& engine, int build_index) {
  engine.load_scene_now(build_index);
  // The load's success is read back from the scene manager: a different active index afterwards
  // means the load did not take effect.
  if (SceneManager::active_build_index() == build_index) return true;
  std::fprintf(stderr, "mergefight: no scene with build index %d\n", build_index);
  return false;
}

}  // namespace mf::app
