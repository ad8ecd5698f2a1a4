// The board's touch input: press on a unit, hover to pick a drop target, follow the finger,
// and on release merge, move or put back.
#include "game/battle/players.h"
#include "game/battle/unit.h"
#include "game/board/cadre.h"
#include "game/board/game_controller.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace mf {

namespace {
// Falls back to the main camera when none is set, so the result can still be null.
Camera* camera_of(const Handle<Camera>& cam) { return cam ? cam.get() : Camera::main(); }

void put_back(GameObject* holder, const Cadre& cell) {
  if (holder && cell.pos) holder->transform().set_position(cell.pos->transform().position());
}
}  // namespace

// Null when there is no camera, when the ray meets nothing on cadre_layer, or when the object hit
// carries no Cadre.
Cadre* GameController::cadre_under_pointer() const {
  Camera* camera = camera_of(cam);
  if (!camera) return nullptr;
  auto hit = Physics::raycast(camera->screen_point_to_ray(Input::pointer_position()), Physics::kInfinity, cadre_layer);
  if (!hit || !hit->object) return nullptr;
  return hit->object->get<Cadre>();
}

void GameController::active_move() {
  Cadre* cell = cadre_under_pointer();
  if (!cell) return;
  // The first family in kFamilies order that the cell holds is the one dragged; a press on an
  // empty cell changes nothing.
  for (Family f : kFamilies) {
    if (!cell->holds(f)) continue;
    can_move = true;
    dragged = f;
    type_move = std::string(family_word(f));
    clicked_object = cell;
    character = cell->holder(f);
    // Marks the start cell as an eligible drop target for select_cadre, so the unit can be brought
    // back to it.
    cell->active = true;
    return;
  }
}

void GameController::select_cadre() {
  Cadre* hovered = cadre_under_pointer();
  if (!hovered || !can_move) return;
  Cadre* clicked = clicked_object.get();
  // A drop target is empty of both families, already active, or holds the dragged kind: with a
  // kind 3 unit in hand, another cell with kind 3 qualifies, while an inactive one with kind 2 is
  // ignored and the last eligible cell stays current.
  bool eligible = !hovered->holds_any() || hovered->active ||
                  (clicked && hovered->kind(dragged) == clicked->kind(dragged));
  if (!eligible) return;
  Debug::log(hovered->object().name);
  current_object = hovered;
  hovered->color_cadre();
  Cadre* previous = previous_object.get();
  if (!previous) {
    previous_object = hovered;
    return;
  }
  // Highlight and active mark move together, and only on a change of cell, so resting on one cell
  // emits highlight_moved once at most.
  if (hovered != previous) {
    highlight_moved.emit();
    hovered->active = true;
    previous->active = false;
    previous->hide_color_cadre();
    previous_object = hovered;
  }
}

void GameController::move_object() {
  Camera* camera = camera_of(cam);
  if (!camera) return;
  auto hit = Physics::raycast(camera->screen_point_to_ray(Input::pointer_position()), Physics::kInfinity, ground_layer);
  if (!hit || !can_move) return;
  // The height is fixed whatever the ground's own: a hit at (1.2, 0, 3.4) puts the holder at (1.2,
  // 0.5, 3.4).
  current_position_ray = Vec3(hit->point.x, 0.5f, hit->point.z);
  if (GameObject* holder = character.get()) holder->transform().set_position(current_position_ray);
}

void GameController::release() {
  Cadre* target = current_object.get();
  Cadre* clicked = clicked_object.get();
  if (!target || !clicked) {
    can_move = false;
    return;
  }
  target->hide_color_cadre();
  // Runs before the handles are reset, since the drop still needs both cells and the dragged
  // family.
  release_on(*target, *clicked, dragged);

  target->active = false;
  character.reset();
  current_object.reset();
  clicked_object.reset();
  previous_object.reset();
  can_move = false;
}

void GameController::release_on(Cadre& target, Cadre& clicked, Family f) {
  // Tested first because a cell always matches its own kind and would otherwise be merged with
  // itself.
  if (&target == &clicked) {
    put_back(clicked.holder(f), clicked);
  } else if (target.holds(f) && target.kind(f) == clicked.kind(f)) {
    merge(target, clicked, f);
  } else if (!target.holds(f)) {
    move(target, clicked, f);
  }
}

// Writes the board and the extra changes inside one wallet commit. False means the caller must
// leave the cells as they are; without a progress that is the answer at once.
bool GameController::commit(const std::vector<SavedCell>& board, const StoreWrites& also) {
  if (!progress) return false;
  return progress->wallet().commit([&](Prefs& store) {
    Progress::write_board(store, board);
    if (also) also(store);
  });
}

// Two units of one kind become one of the next kind on the target cell. At the top kind nothing
// merges: the dragged unit goes home. The store takes the new board (and a new highest kind) in
// one transaction before anything changes on screen; if it refuses, the unit goes home too.
void GameController::merge(Cadre& target, Cadre& clicked, Family f) {
  int k = clicked.kind(f);
  if (k >= top_kind(f)) {
    Debug::log(Cadre::Names::kLogEndUpgrade);
    put_back(clicked.holder(f), clicked);
    return;
  }
  std::vector<SavedCell> board = saved_board();
  // Edits a copy of the saved board: merging two units of kind 2 stores 0 for the clicked cell and
  // 3 for the target.
  board[static_cast<std::size_t>(cell_number(&clicked))].of(f) = 0;
  board[static_cast<std::size_t>(cell_number(&target))].of(f) = k + 1;
  // True only when the merged kind equals the highest reached: with a highest of 2, two units of
  // kind 2 set a new record of 3, while with a highest of 4 they do not.
  bool new_kind = progress && progress->highest_kind(f) == k;
  if (!commit(board, [&](Prefs& store) {
        if (new_kind) Progress::write_highest_kind(store, f, k + 1);
      })) {
    put_back(clicked.holder(f), clicked);
    return;
  }
  Players* army = players_scripts.get();
  if (ParticleEffect* effect = target.effect_two.get()) effect->play();
  clicked.set_holds(f, false);
  if (army) {
    // Both old units leave the army before upgrade changes the target; target.unit(f) is asked
    // again afterwards, so the list receives the unit that stands there then.
    army->remove_from_list(f, clicked.unit(f));
    army->remove_from_list(f, target.unit(f));
  }
  put_back(clicked.holder(f), clicked);
  clicked.hide_all(f);
  target.upgrade(f, k);
  // Only the clicked cell becomes free; the target was occupied before and stays so.
  get_to_list_empty_cadres(&clicked);
  if (army) army->add_to_list_active(f, target.unit(f));
  clicked.set_kind(f, 0);
  if (new_kind) new_kind_reached.emit(f);
}

// Stores the new board before touching the cells, as merge does, so a refused commit only sends
// the unit home. The kind is kept: moving kind 2 stores 0 at the old cell and 2 at the new one.
void GameController::move(Cadre& target, Cadre& clicked, Family f) {
  int k = clicked.kind(f);
  std::vector<SavedCell> board = saved_board();
  board[static_cast<std::size_t>(cell_number(&clicked))].of(f) = 0;
  board[static_cast<std::size_t>(cell_number(&target))].of(f) = k;
  if (!commit(board)) {
    put_back(clicked.holder(f), clicked);
    return;
  }
  clicked.set_holds(f, false);
  target.set_holds(f, true);
  put_back(clicked.holder(f), clicked);
  target.set_kind(f, k);
  clicked.hide_all(f);
  target.show_kind(f, k);
  get_to_list_empty_cadres(&clicked);
  delete_from_list_cadres(&target);
  // Swaps the old cell's unit for the new cell's in the army, while the clicked cell still has its
  // kind.
  if (Players* army = players_scripts.get()) army->change(f, clicked.unit(f), target.unit(f));
  clicked.set_kind(f, 0);
}

}  // namespace mf
