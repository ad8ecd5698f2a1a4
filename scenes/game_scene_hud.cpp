// Placeholder: the game screen's canvas is built here (labels, buy buttons, panels).
#include "game/screens/ui_manager.h"
#include "scenes/game_scene_parts.h"

namespace mf {

void build_game_hud(Scene&, UiManager&) {}

}  // namespace mf
