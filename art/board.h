#pragma once
// The merge board and the battlefield: cells, the board plate, the arena floor, the backdrops.

#include "platform/render.h"

namespace mf::art {

// Fills a board cell's object: a tile (child "Tile") and, on `root` itself, the highlight mesh
// renderer, switched off (set_enabled(true) shows it). `size` is the side of the square cell.
MeshRenderer& build_cell(GameObject& root, float size = 2.0f);

// The plate the cells lie on, `columns` x `rows` cells `pitch` apart, centred on the root's
// origin; its mesh renderer is on `root` (the game switches it off for the fight).
MeshRenderer& build_board_plate(GameObject& root, int columns, int rows, float pitch);

// The arena floor, `size` (x, z) world units centred on the root, top at y = 0.
void build_arena(GameObject& root, Vec2 size);

// Scenery around the arena, one of kBackdropThemes looks: 0 green meadow with trees, 1 desert
// canyon with cacti, 2 snowy hills with pines. Built as children of `root`.
inline constexpr int kBackdropThemes = 3;
void build_backdrop(GameObject& root, int theme);

// Lighting and sky colour that suit a backdrop theme (ambient, sun); sets render_settings().
void apply_backdrop_lighting(int theme);
// Background colour of the camera for a theme.
Vec4 backdrop_sky(int theme);

// The particle effects of a cell: `effect_one` when a bought unit lands, `effect_two` on a merge.
ParticleEffect& add_cell_landing_effect(GameObject& parent);  // sparkle ring
ParticleEffect& add_cell_merge_effect(GameObject& parent);    // bigger sparkle burst
// Confetti for a win, spread over the board.
ParticleEffect& add_confetti(GameObject& parent);
// A hit: sparks flying out (melee) or an impact flash (arrows).
ParticleEffect& add_hit_sparks(GameObject& parent);
ParticleEffect& add_impact(GameObject& parent);
ParticleEffect& add_smoke(GameObject& parent);

}  // namespace mf::art
