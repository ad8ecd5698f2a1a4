/*
 * Gathers the scenes' own register functions into one call, and registers the empty scene here
 * with a builder that adds no objects.
 */
#include "scenes/scenes.h"

#include "platform/scene.h"
#include "scenes/consent/consent_scene.h"
#include "scenes/game/game_scene.h"
#include "scenes/lab/lab_scene.h"
#include "scenes/showroom/showroom_scenes.h"

namespace mf::scenes {

void register_all_scenes() {
  register_consent_scene();
  register_game_scene();
  register_showroom_customiser();
  register_robot_demo();
  register_lab_scene();
  SceneManager::register_scene(kEmptyScene, "empty", [](Scene&) {});
}

}  // namespace mf::scenes
