#pragma once
// The demo's follow camera: keeps a fixed offset from the robot, looks at its chest and zooms
// along a line fixed at start while the mouse wheel turns.

#include "platform/handle.h"
#include "platform/object.h"

namespace mf::showroom {

class CameraRobot : public Component {
 public:
  Handle<GameObject> target;  // the robot
  float zoom = 0;             // 0..0.6 along `zoom_line`
  Vec3 zoom_line{0.0f};        // zoom direction, fixed at start

  static constexpr Vec3 kOffset{-7.0f, 7.0f, 14.0f};
  static constexpr float kZoomStep = 0.0125f;  // per frame while the wheel turns
  static constexpr float kMaxZoom = 0.6f;

  void start() override;
  void update() override;
};

}  // namespace mf::showroom
