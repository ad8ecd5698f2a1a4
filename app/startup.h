#pragma once
// The steps of a start that the desktop program and the page share: the run's seed, the sandbox
// ad networks' options, the player's sound and vibrator, and the first scene.

#include <cstdint>

#include "app/options.h"
#include "platform/engine.h"

namespace mf::app {

// The seed asked for (--seed), else one from the clock: every run plays differently.
std::uint64_t run_seed(const Options& o);

// The sandbox ad networks' fill rate and answer time from --ads-fill and --ads-latency (their
// own defaults where not given).
void apply_ad_options(const Options& o);

// Sound and the device's vibrator, for a run a player attends. Without an audio device the game
// plays silent and says so on stderr.
void install_player_devices(Engine& engine);

// Loads the first scene now; false, said on stderr, when no scene has that build index.
bool load_first_scene(Engine& engine, int build_index);

}  // namespace mf::app
