/*
 * Stores the choice made by each change method and replays the whole effect at once: old effects
 * are destroyed, the chosen background and star are created, and the star count is passed on.
 */
#include "showroom/vfx_controller.h"

#include "showroom/star_fx_controller.h"

namespace mf::showroom {

void VfxController::start() {
  current_star_image = 0;
  current_star_fx = 0;
  current_level = 3;
  current_bg_fx = 1;
}

void VfxController::changed_star_image(int i) {
  current_star_image = i;
  play_star_fx();
}
void VfxController::changed_star_fx(int i) {
  current_star_fx = i;
  play_star_fx();
}
void VfxController::changed_level(int i) {
  current_level = i;
  play_star_fx();
}
void VfxController::changed_bg_fx(int i) {
  current_bg_fx = i;
  play_star_fx();
}

// An index past a list creates nothing instead of reading beyond it.
void VfxController::create(const std::vector<Template>& list, int index, Scene& scene) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size() || !list[static_cast<std::size_t>(index)]) return;
  scene.instantiate(list[static_cast<std::size_t>(index)], Vec3(0.0f), Quat(1, 0, 0, 0), nullptr, "effect");
}

void VfxController::play_star_fx() {
  DesStarFxObjs.clear();
  // The search goes by tag, so a prefab must carry "Effects" to be cleared by the next play, and
  // it has to run before the new ones are created.
  for (GameObject* o : scene().find_all_with_tag("Effects")) {
    DesStarFxObjs.push_back(o->handle());
    destroy(*o);
  }
  // Index 0 stands for no background, so entry 0 of the list is not used here.
  if (current_bg_fx != 0) create(bg_fx_prefabs, current_bg_fx, scene());
  const std::vector<Template>* stars[] = {&star_fx_01_prefabs, &star_fx_02_prefabs, &star_fx_03_prefabs, &star_fx_04_prefabs,
                                          &star_fx_05_prefabs};
  if (current_star_image >= 0 && current_star_image <= 4) create(*stars[current_star_image], current_star_fx, scene());
  if (StarFxController* shown = star_reveal.get()) shown->ea = current_level;
}

}  // namespace mf::showroom
