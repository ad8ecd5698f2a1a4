#include "showroom/lights.h"

#include "platform/render.h"
#include "platform/scene.h"

namespace mf::showroom {

void Lights::start() {
  clicklights = scene().find("lights/onofflight");
  onoff = true;
  ambient = render_settings().ambient_light;
}

void Lights::onofflights() {
  if (onoff) {
    if (clicklights) clicklights->set_active(false);
    onoff = false;
    render_settings().ambient_light = {0.0f, 0.0f, 0.0f, 1.0f};
  } else {
    if (clicklights) clicklights->set_active(true);
    onoff = true;
    render_settings().ambient_light = ambient;
  }
}

}  // namespace mf::showroom
