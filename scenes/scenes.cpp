#include "scenes/scenes.h"

#include "platform/scene.h"
#include "scenes/consent_scene.h"
#include "scenes/game_scene.h"

namespace mf::scenes {

void register_all_scenes() {
  register_consent_scene();
  register_game_scene();
  SceneManager::register_scene(kEmptyScene, "empty", [](Scene&) {});
}

}  // namespace mf::scenes
