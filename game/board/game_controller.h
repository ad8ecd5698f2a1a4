#pragma once
// The merge board: its ordered cells and free-cell queue, the touch drag that merges or moves
// units, placing bought units, restoring the saved board and placing the level's enemy layout.
// `game_run` is the common switch every battle behaviour reads: while it is false the board
// takes no input.

#include <functional>
#include <string>
#include <vector>

#include "game/hooks/game_hooks.h"
#include "game/progress/progress.h"
#include "data/unit_kinds.h"
#include "platform/camera.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace mf {

class Cadre;
class Enemies;
class Players;

class GameController : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogListEmpty = "list is empty";  // a purchase without a free cell
    static constexpr const char* kLogNoLevels = "no level layout to play: the levels list is empty";
  };

  std::vector<Handle<GameObject>> all_bgs;  // backdrops; one, chosen at random, is shown at creation
  Handle<Cadre> previous_object;  // the cell highlighted before the current one; empty when idle
  Handle<Cadre> current_object;   // the drop target: last eligible cell passed over; empty when idle
  Handle<Cadre> clicked_object;   // the cell the drag started from; empty when idle
  LayerMask cadre_layer = 0;      // layers of the cells' colliders (press, hover)
  LayerMask ground_layer = 0;     // layers of the ground under the board (follow)
  Handle<Camera> cam;             // touches are cast into the scene through it
  Vec3 current_position_ray{0.0f};  // last ground point under the finger, height 0.5
  bool can_move = false;            // a drag is in progress
  std::vector<Handle<Cadre>> list_cadres;        // every cell in board order; index = cell number
  std::vector<Handle<Cadre>> list_empty_cadres;  // free cells, in the order they became free
  std::string type_move;                         // "monster" or "warrior": what is being dragged
  Family dragged = Family::melee;                // the same, as a family
  Handle<GameObject> character;                  // the dragged unit holder; empty when idle
  Handle<Enemies> enemies_script;
  Handle<Players> players_scripts;
  std::vector<Template> levels_list;  // one enemy layout per level
  // Called with the layout just placed and the stored level it plays (a boss level reshapes it).
  std::function<void(GameObject& placed, int level)> on_level_placed;
  Handle<Progress> progress;          // the scene's wallet, match and saved progress
  Handle<GameHooks> hooks;            // the scene's sounds

  // The board and the battle are live (the panels and the battle's end switch it off).
  bool game_run() const { return progress && progress->match().running(); }
  void set_game_run(bool on) {
    if (progress) progress->match().set_running(on);
  }

  void awake() override;
  void start() override;
  void update() override;

  // Bought-unit placement on the first free cell (the caller saves).
  void add_monster_to_scene() { add_unit_to_scene(Family::melee); }
  void add_warrior_to_scene() { add_unit_to_scene(Family::ranged); }
  void add_unit_to_scene(Family f);
  // A purchase: the first free cell gets a kind-1 unit of the family, saved in one transaction
  // with the balance and the raised price (`paid`), or alone (a rewarded unit). False, with
  // nothing placed, when there is no free cell, the balance is short or the store refused it.
  bool place_bought_unit(Family f, bool paid);
  // Writes every cell's unit to the store, in one transaction.
  void save_details_cadres();
  // The board as the store would hold it now.
  std::vector<SavedCell> saved_board() const;
  // The kind reached by the latest merge when it is a new highest kind; the screen opens the
  // unlock panel for it.
  Signal<Family> new_kind_reached;
  // The drop target changed during a drag (the screen gives a haptic tick).
  Signal<> highlight_moved;
  // Rebuilds the cells, the free-cell queue and the player's army from the store.
  void load_data_from_saved_cadres();
  // Instantiates the stored level's layout; returns it (nullptr when there is none).
  GameObject* get_actual_level();

  void get_to_list_empty_cadres(Cadre* cell);
  void delete_from_list_cadres(Cadre* cell);
  void get_list_empty_cadres_start_game();

  // The input step, split as the frame runs it.
  void active_move();   // press
  void select_cadre();  // hover
  void move_object();   // follow
  void release();

  // Cell number of a cell, -1 if it is not on the board.
  int cell_number(const Cadre* cell) const;
  // The layout instantiated at start, if any.
  Handle<GameObject> level_object;

 private:
  Cadre* cadre_under_pointer() const;
  void release_on(Cadre& target, Cadre& clicked, Family f);
  void merge(Cadre& target, Cadre& clicked, Family f);
  void move(Cadre& target, Cadre& clicked, Family f);
  bool commit(const std::vector<SavedCell>& board, const StoreWrites& also = {});
};

}  // namespace mf
