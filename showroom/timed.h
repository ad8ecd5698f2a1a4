#pragma once
// A looping dissolve: sweeps the material float "_Amount" from 0 up to 1.5 and starts over.

#include <memory>

#include "platform/object.h"

namespace mf {
struct Material;
}

namespace mf::showroom {

class Timed : public Component {
 public:
  float destruction_speed = 0.1f;  // per second
  std::shared_ptr<Material> material;   // the renderer's material, taken at start
  float elapsed_time = 0;

  static constexpr float kWrap = 1.5f;

  void start() override;
  void update() override;
};

}  // namespace mf::showroom
