/*
 * Sets up the game scene's board and level, then feeds pointer input into the drag steps each
 * frame. Free cells form a queue: a new unit takes the front cell, which then leaves the queue. A
 * purchase goes to the store first and appears on the board only when that write succeeds.
 */
#include "game/board/game_controller.h"

#include <algorithm>

#include "game/battle/manage_level.h"
#include "game/battle/players.h"
#include "game/board/cadre.h"
#include "game/board/level_choice.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render.h"

namespace mf {

void GameController::awake() {
  if (all_bgs.empty()) return;
  int pick = Random::range(0, static_cast<int>(all_bgs.size()));
  if (GameObject* backdrop = all_bgs[static_cast<std::size_t>(pick)].get()) backdrop->set_active(true);
}

void GameController::start() {
  load_data_from_saved_cadres();
  get_actual_level();
}

// Press runs first, so hover and follow can work on a drag begun in the same frame. Release runs
// last, after hover has had its chance to update the drop target.
void GameController::update() {
  if (!game_run()) return;
  if (Input::pointer_down()) active_move();
  if (Input::pointer_held()) {
    select_cadre();
    move_object();
  }
  if (Input::pointer_up()) release();
}

int GameController::cell_number(const Cadre* cell) const {
  for (std::size_t n = 0; n < list_cadres.size(); ++n)
    if (list_cadres[n] == cell) return static_cast<int>(n);
  return -1;
}

void GameController::get_to_list_empty_cadres(Cadre* cell) { list_empty_cadres.emplace_back(cell); }

void GameController::delete_from_list_cadres(Cadre* cell) {
  auto it = std::find(list_empty_cadres.begin(), list_empty_cadres.end(), Handle<Cadre>(cell));
  if (it != list_empty_cadres.end()) list_empty_cadres.erase(it);
}

// Appends without clearing, so the queue should be empty beforehand or its cells would be listed
// twice.
void GameController::get_list_empty_cadres_start_game() {
  for (auto& cell : list_cadres)
    if (cell && !cell->holds_any()) list_empty_cadres.push_back(cell);
}

void GameController::add_unit_to_scene(Family f) {
  if (list_empty_cadres.empty() || !list_empty_cadres.front()) {
    Debug::log(Names::kLogListEmpty);
    return;
  }
  Cadre* free_cell = list_empty_cadres.front().get();
  free_cell->add_unit(f);
  ParticleEffect* effect = free_cell->effect_one.get();
  // The ranged unit's sound comes before the landing effect, the melee unit's after it.
  if (f == Family::ranged) sound_of(hooks).play_effect("addworriorsound");
  if (effect) effect->play();
  if (f == Family::melee) sound_of(hooks).play_effect("addmonstersound");
  // Removed only after the unit is placed; until then the cell is still the front of the queue.
  delete_from_list_cadres(free_cell);
}

bool GameController::place_bought_unit(Family f, bool paid) {
  if (list_empty_cadres.empty() || !list_empty_cadres.front()) {
    Debug::log(Names::kLogListEmpty);
    return false;
  }
  if (!progress || (paid && !progress->wallet().can_afford(f))) return false;
  // The new unit is added to a copy of the board, so a refused write leaves the cells and the
  // queue as they were. On success add_unit_to_scene picks the same front cell that was written
  // here.
  std::vector<SavedCell> board = saved_board();
  board[static_cast<std::size_t>(cell_number(list_empty_cadres.front().get()))].of(f) = 1;
  auto write = [&](Prefs& store) { Progress::write_board(store, board); };
  bool landed = paid ? progress->wallet().buy(f, write) : progress->wallet().commit(write);
  if (landed) add_unit_to_scene(f);
  return landed;
}

// Without progress, level 0 is used. With 30 layouts, stored level 34 gives index 30 - 10 + 4 % 10
// = 24, and the placed object is named "level_25".
GameObject* GameController::get_actual_level() {
  int level = progress ? progress->match().level() : 0;
  int layout = layout_for_level(level, static_cast<int>(levels_list.size()));
  if (layout < 0) {
    Debug::warning(Names::kLogNoLevels);
    return nullptr;
  }
  GameObject& placed = scene().instantiate(levels_list[static_cast<std::size_t>(layout)], Vec3(0.0f),
                                           Quat(1, 0, 0, 0), nullptr, "level_" + std::to_string(layout + 1));
  level_object = placed.handle();
  if (auto* manager = placed.get<ManageLevel>()) manager->enemies_script = enemies_script;
  // Called after the enemies are linked, with the stored level (34 in the example above) and not
  // the layout index.
  if (on_level_placed) on_level_placed(placed, level);
  return &placed;
}

}  // namespace mf
