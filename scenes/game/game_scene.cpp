#include "scenes/game/game_scene.h"

#include <filesystem>
#include <string>

#include "ads/ad_objects.h"
#include "game/hooks/game_hooks.h"
#include "scenes/ad_hooks.h"
#include "game/battle/enemies.h"
#include "game/battle/players.h"
#include "game/board/board_layers.h"
#include "game/board/game_controller.h"
#include "data/data_dir.h"
#include "game/extras/extras_keys.h"
#include "game/progress/game_manager.h"
#include "game/progress/progress.h"
#include "game/screens/ui_manager.h"
#include "game/settings/setting_ui.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "scenes/automation/game_scene_automation.h"
#include "scenes/game/game_scene_parts.h"
#include "scenes/game/game_scene_settings.h"

namespace mf {

namespace {

// A bad data file must not stop the game from opening: the error goes to the log and the scene
// is built with what could be read (no enemy layouts, or units without fighting values). The
// loaders parse a file again only when its bytes changed, so a retry or the next level reuses
// what the last load made of it.
UnitCatalogue units_or_log() {
  auto units = load_units(data_dir() / "units.toml");
  if (units) return units.value();
  Debug::error(units.error());
  return {};
}

std::vector<LevelLayout> levels_or_log() {
  auto levels = load_levels(data_dir() / "levels.toml");
  if (levels) return levels.value();
  Debug::error(levels.error());
  return {};
}

}  // namespace

void build_game_scene(Scene& scene) {
  // The game screen is laid out for landscape windows too (ShapeLayout).
  Screen::set_turned_landscape(true);
  UnitCatalogue units = units_or_log();

  // First, so that its creation step (the first-start defaults) runs before anything reads them.
  scene.create("GameManager").add<GameManager>().also_reset = extras::reset_keys;
  // Next, so that the wallet and the match read the defaults and everything else can use them.
  Progress& progress = scene.create("Progress").add<Progress>();
  SoundServices sound = build_sound_services(scene);
  // The sounds and ad calls every part of the game below is handed.
  GameHooks& hooks = progress.object().add<GameHooks>();
  hooks.sound = sound.hooks;

  GameWorld world = build_game_world(scene);

  auto& armies = scene.create("Armies");
  Players& players = scene.create("Players", &armies).add<Players>();
  Enemies& enemies = scene.create("Enemies", &armies).add<Enemies>();
  players.enemies_script = &enemies;
  enemies.players_script = &players;
  players.progress = &progress;
  enemies.progress = &progress;
  players.hooks = &hooks;
  enemies.hooks = &hooks;

  auto& controller = scene.create("GameController").add<GameController>();
  controller.all_bgs = world.backdrops;
  controller.cam = world.camera;
  controller.cadre_layer = layer_bit(kCellLayer);
  controller.ground_layer = layer_bit(kGroundLayer);
  controller.players_scripts = &players;
  controller.progress = &progress;
  controller.hooks = &hooks;
  controller.enemies_script = &enemies;
  controller.levels_list = level_templates(levels_or_log(), units);
  MeshRenderer* board_mesh = build_board(scene, controller, units);

  auto& ui = scene.create("UiManager").add<UiManager>();
  ui.cadre_mesh = board_mesh;
  ui.progress = &progress;
  ui.hooks = &hooks;
  ui.gamecontroller_script = &controller;
  const GameHud hud = build_game_hud(scene, ui);
  build_game_screens(scene, ui, hud);
  connect_music(*sound.music, progress, ui.setting_panel ? ui.setting_panel->get<SettingUi>() : nullptr, *hud.fight);

  scenes::connect_ad_hooks(hooks.ads, add_ad_objects(scene));

  scene.create("Automation").add<GameSceneProbe>();
  build_game_extras(scene, ui, controller);
}

void register_game_scene() {
  SceneManager::register_scene(kGameSceneIndex, "game", build_game_scene);
  Automation::add_command("drag", drag_command);
}

}  // namespace mf
