#pragma once
// The merge board and the battlefield: cell highlights, the board plate, the arena border, the
// backdrops with their lighting, and the particle effects of cells and hits.

#include "platform/render.h"

namespace mf::art {

// Adds a board cell's highlight to `root`: a glowing frame over the cell's square, `size` on a
// side, drawn as the root's own mesh renderer and switched off (set_enabled(true) shows it).
MeshRenderer& build_cell(GameObject& root, float size = 2.0f);

// The plate the cells lie on: `columns` x `rows` tiles `pitch` apart in a chequer of two blues,
// in a wooden frame, centred on the root's origin at y = 0. Its mesh renderer is on `root`
// (the game switches it off for the fight). Cell 0 is the far left corner (+z, -x).
MeshRenderer& build_board_plate(GameObject& root, int columns, int rows, float pitch, float cell_size = 2.0f);

// The arena's border, `size` (x, z) world units centred on the root: low posts along the sides
// and a flag at each corner, blue at the player's end (-z) and red at the enemy's.
void build_arena(GameObject& root, Vec2 size);

// Scenery of one of kBackdropThemes looks, as children of `root` (at the world origin): 0 green
// meadow with round trees, 1 desert canyon with cacti and mesas, 2 snowy hills with pines. The
// ground stretches past the camera's view; the arena (`arena_size` around `arena_centre`) is a
// clear field in the theme's colours, and the ground in front of it (towards -z, where the camera
// stands) holds nothing taller than a bush. Child "Scenery" holds the pieces, one patch of
// ground each, so the renderer can skip those off screen.
inline constexpr int kBackdropThemes = 3;
void build_backdrop(GameObject& root, int theme, Vec3 arena_centre, Vec2 arena_size);

// Lighting and fog that suit a backdrop theme; sets render_settings().
void apply_backdrop_lighting(int theme);
// Background colour of the camera for a theme (also the fog colour).
Vec4 backdrop_sky(int theme);

// Particle effects, added to `object` itself, tuned for the game and not playing yet.
ParticleEffect& add_cell_landing_effect(GameObject& object);  // effect_one: a ring of sparkles
ParticleEffect& add_cell_merge_effect(GameObject& object);    // effect_two: a big burst of stars
ParticleEffect& add_confetti(GameObject& object);              // a win, spread over the board
ParticleEffect& add_hit_sparks(GameObject& object);            // a melee blow
ParticleEffect& add_impact(GameObject& object);                // an arrow landing
ParticleEffect& add_smoke(GameObject& object);                 // a unit falling

}  // namespace mf::art
