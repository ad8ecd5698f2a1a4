#pragma once
// The pieces the game scene builder puts together; one file each.

#include <functional>
#include <vector>

#include "data/levels_data.h"
#include "data/units_data.h"
#include "platform/scene.h"

namespace mf {

class Button;
class Camera;
class GameController;
class MeshRenderer;
class Monster;
class ShapeLayout;
class UiManager;
class Warrior;

// Camera, light, ground (with its collider and the walkable arena) and the hidden backdrops.
struct GameWorld {
  Camera* camera = nullptr;
  std::vector<Handle<GameObject>> backdrops;
};
GameWorld build_game_world(Scene& scene);

// The board plate (its mesh renderer is hidden during the fight) and the 15 cells, registered
// in board order with the controller.
MeshRenderer* build_board(Scene& scene, GameController& board, const UnitCatalogue& units);

// The enemy layouts as templates, one per level.
std::vector<Template> level_templates(const std::vector<LevelLayout>& levels, const UnitCatalogue& units);

// What the later pieces of the screen hang on or listen to.
struct GameHud {
  GameObject* canvas = nullptr;
  ShapeLayout* shapes = nullptr;  // places the screen's objects for each window shape
  Button* fight = nullptr;        // "btn_fight"
};

// The screen's canvas with the labels and buttons the UiManager's fields hold.
GameHud build_game_hud(Scene& scene, UiManager& ui);

// The content of the screen's panels (cards, unlock showcases, spin bar) and the tutorial.
void build_game_screens(Scene& scene, UiManager& ui, const GameHud& hud);

// The options and rewards around the game (battle speed, no banner ads, coins while away, the
// daily reward, boss levels), after the screen and the board are built.
void build_game_extras(Scene& scene, UiManager& ui, GameController& board);
// Whether a stored level (0 is the first) is a boss level: every tenth.
bool is_boss_level(int level);

// A unit model object with its unit component and fighting values, under `parent`. With
// `parts_later` (the board's models, most of which are never shown) the model is made hidden and
// its drawn parts are left to the step put there, which must run before the model is first shown.
Monster& add_monster_model(Scene& scene, GameObject& parent, int kind, const UnitCatalogue& units, bool enemy,
                           std::function<void()>* parts_later = nullptr);
Warrior& add_warrior_model(Scene& scene, GameObject& parent, int kind, const UnitCatalogue& units, bool enemy,
                           std::function<void()>* parts_later = nullptr);

}  // namespace mf
