#include "scenes/scenes.h"

#include "platform/scene.h"

namespace mf::scenes {

void register_all_scenes() {
  SceneManager::register_scene(kEmptyScene, "empty", [](Scene&) {});
}

}  // namespace mf::scenes
