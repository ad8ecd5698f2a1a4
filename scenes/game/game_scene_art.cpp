/*
 * Dresses objects the scene builder has already made, passing the layout's sizes and positions to
 * the art builders. Units can be built whole or in two stages, with the second left to the caller
 * as a stored step; the board, backdrop and ground are built at once.
 */
#include "scenes/game/game_scene_art.h"

#include "art/board.h"
#include "art/pictures.h"
#include "art/units.h"
#include "platform/scene.h"
#include "platform/render.h"
#include "scenes/game/game_scene_layout.h"

namespace mf::game_art {

void dress_monster(GameObject& model, int kind, bool enemy, std::function<void()>* parts_later) {
  if (!parts_later) return art::build_monster(model, kind, enemy);
  // The step holds a handle, not a reference, so running it after the model is gone does nothing.
  Handle<GameObject> top = &art::build_monster_top(model, kind, enemy);
  *parts_later = [top, kind, enemy] {
    if (GameObject* t = top.get()) art::build_monster_parts(*t, kind, enemy);
  };
}

void dress_warrior(GameObject& model, int kind, bool enemy, std::function<void()>* parts_later) {
  if (!parts_later) return art::build_warrior(model, kind, enemy);
  Handle<GameObject> top = &art::build_warrior_top(model, kind, enemy);
  *parts_later = [top, kind, enemy] {
    if (GameObject* t = top.get()) art::build_warrior_parts(*t, kind, enemy);
  };
}

MeshRenderer& add_cell_highlight(GameObject& cell) { return art::build_cell(cell, game_layout::kCellSize); }

// Averaging the first and last cell positions gives the grid's middle: x of 1 and 5 would put the
// plate at 3. This needs those two cells to be opposite corners.
MeshRenderer& add_board_plate(GameObject& plate) {
  // The plate is drawn centred on its object: put that at the middle of the cells.
  plate.transform().local_position =
      (game_layout::cell_position(0) + game_layout::cell_position(game_layout::kCells - 1)) * 0.5f;
  return art::build_board_plate(plate, game_layout::kColumns, game_layout::kRows, game_layout::kCellPitch,
                                game_layout::kCellSize);
}

void dress_backdrop(GameObject& backdrop, int theme) {
  art::build_backdrop(backdrop, theme, game_layout::kArenaCentre, {game_layout::kArenaSize.x, game_layout::kArenaSize.z});
}

void dress_ground(GameObject& ground) {
  art::register_unit_pictures();  // the shop's buttons and the cards show the unit models
  // The arena gets its own child object, so its offset leaves the ground's own transform
  // untouched.
  GameObject& arena = ground.scene().create("arena", &ground);
  arena.transform().local_position = game_layout::kArenaCentre;
  art::build_arena(arena, {game_layout::kArenaSize.x, game_layout::kArenaSize.z});
}

}  // namespace mf::game_art
