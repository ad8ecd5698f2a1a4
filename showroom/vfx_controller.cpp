#include "showroom/vfx_controller.h"

#include "showroom/star_fx_controller.h"

namespace mf::showroom {

void vfxController::start() {
  currentStarImage = 0;
  currentStarFx = 0;
  currentLevel = 3;
  currentBgFx = 1;
}

void vfxController::ChangedStarImage(int i) {
  currentStarImage = i;
  PlayStarFX();
}
void vfxController::ChangedStarFX(int i) {
  currentStarFx = i;
  PlayStarFX();
}
void vfxController::ChangedLevel(int i) {
  currentLevel = i;
  PlayStarFX();
}
void vfxController::ChangedBgFx(int i) {
  currentBgFx = i;
  PlayStarFX();
}

// An index past a list creates nothing instead of reading beyond it.
void vfxController::create(const std::vector<Template>& list, int index, Scene& scene) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size() || !list[static_cast<std::size_t>(index)]) return;
  scene.instantiate(list[static_cast<std::size_t>(index)], Vec3(0.0f), Quat(1, 0, 0, 0), nullptr, "effect");
}

void vfxController::PlayStarFX() {
  DesStarFxObjs.clear();
  for (GameObject* o : scene().find_all_with_tag("Effects")) {
    DesStarFxObjs.push_back(o->handle());
    destroy(*o);
  }
  if (currentBgFx != 0) create(bgFxPrefabs, currentBgFx, scene());
  const std::vector<Template>* stars[] = {&starFx01Prefabs, &starFx02Prefabs, &starFx03Prefabs, &starFx04Prefabs,
                                          &starFx05Prefabs};
  if (currentStarImage >= 0 && currentStarImage <= 4) create(*stars[currentStarImage], currentStarFx, scene());
  if (starFxController* shared = starFxController::myStarFxController.get()) shared->ea = currentLevel;
}

}  // namespace mf::showroom
