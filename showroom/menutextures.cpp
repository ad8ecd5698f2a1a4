/*
 * Eases a drum towards a chosen face: the constructor tabulates the eight angles, a request sets
 * the face, and update turns the drum until the time runs out.
 */
#include "showroom/menutextures.h"

#include "platform/time.h"

namespace mf::showroom {

MenuTextures::MenuTextures() {
  for (int k = 0; k < 8; ++k) {
    int angle = ((90 - 45 * k) % 360 + 360) % 360;
    view[static_cast<std::size_t>(k)] = {static_cast<float>(angle), 0.0f, 0.0f};
  }
}

void MenuTextures::setrotation(int valor) {
  rollto = true;
  texture = valor < 0 ? 7 : valor;
  counter = 0;
}

void MenuTextures::rolltotext(int valor) {
  rollto = true;
  texture = valor;
}

void MenuTextures::update() {
  if (!rollto) return;
  counter += Time::delta_time();
  // The mask keeps the index inside the eight views: 8 reads face 0.
  Quat target = quat_from_euler(view[static_cast<std::size_t>(texture & 7)]);
  transform().local_rotation = glm::slerp(transform().local_rotation, target, kEaseFactor);
  if (counter > kTurnTime) {
    rollto = false;
    counter = 0;
  }
}

}  // namespace mf::showroom
