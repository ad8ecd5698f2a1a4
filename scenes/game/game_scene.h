#pragma once
// The game scene (build index 1, "game"): the merge board, the level's enemy layout, the armies,
// the progress store and the game screen. Every level is played in it; moving on reloads it.

#include "platform/scene.h"

namespace mf {

inline constexpr int kGameSceneIndex = 1;

// Registers the scene with the engine's scene manager and the game scene's script commands
// (`drag A B`). Call once per engine.
void register_game_scene();

// Fills a scene with the game scene's objects (what the registered builder runs).
void build_game_scene(Scene& scene);

}  // namespace mf
