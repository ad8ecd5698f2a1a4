#pragma once
// The showroom light switch: hides or shows the switchable light group and blacks out or restores
// the scene's ambient light. The neon preset toggles it.

#include "platform/handle.h"
#include "platform/object.h"

namespace mf::showroom {

class Lights : public Component {
 public:
  Handle<GameObject> click_lights;  // "lights/onofflight", found at start
  bool onoff = true;               // the Lights are on
  Vec4 ambient{0.0f};              // the ambient light when the component started

  void start() override;
  void on_off_lights();
};

}  // namespace mf::showroom
