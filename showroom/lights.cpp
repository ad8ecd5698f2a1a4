/*
 * Switches one flag, the light group and the ambient colour together; start() must run before the
 * first switch, since turning the lights back on restores the ambient value saved there.
 */
#include "showroom/lights.h"

#include "platform/render.h"
#include "platform/scene.h"

namespace mf::showroom {

void Lights::start() {
  click_lights = scene().find("lights/onofflight");
  onoff = true;
  ambient = render_settings().ambient_light;
}

void Lights::on_off_lights() {
  if (onoff) {
    if (click_lights) click_lights->set_active(false);
    onoff = false;
    render_settings().ambient_light = {0.0f, 0.0f, 0.0f, 1.0f};
  } else {
    if (click_lights) click_lights->set_active(true);
    onoff = true;
    render_settings().ambient_light = ambient;
  }
}

}  // namespace mf::showroom
