/*
 * Turns a drum to one of eight faces: a call picks the face, then update eases towards its angle
 * each frame until the turn's time is up.
 */
#include "showroom/menu_textures.h"

#include "platform/time.h"

namespace mf::showroom {

MenuTextures::MenuTextures() {
  for (int k = 0; k < 8; ++k) {
    // C++ remainders keep the sign, so 360 is added: k = 3 gives -45, then 315.
    int angle = ((90 - 45 * k) % 360 + 360) % 360;
    view[static_cast<std::size_t>(k)] = {static_cast<float>(angle), 0.0f, 0.0f};
  }
}

void MenuTextures::set_rotation(int material_index) {
  rollto = true;
  texture = material_index < 0 ? 7 : material_index;
  counter = 0;
}

void MenuTextures::roll_to_text(int material_index) {
  rollto = true;
  texture = material_index;
}

void MenuTextures::update() {
  if (!rollto) return;
  counter += Time::delta_time();
  Quat target = quat_from_euler(view[static_cast<std::size_t>(texture & 7)]);
  transform().local_rotation = glm::slerp(transform().local_rotation, target, kEaseFactor);
  if (counter > kTurnTime) {
    rollto = false;
    counter = 0;
  }
}

}  // namespace mf::showroom
