/*
 * Follows the target at kOffset, moved along zoom_line by the wheel's zoom.
 */
#include "showroom/camera_robot.h"

#include "platform/input.h"

namespace mf::showroom {

void CameraRobot::start() {
  zoom = 0;
  // The line from the camera's start to the target less kOffset, fixed here; zoom 0 adds none of
  // it.
  if (target) zoom_line = (target->transform().position() - kOffset) - transform().position();
}

void CameraRobot::update() {
  float wheel = Input::axis("Mouse ScrollWheel");
  if (wheel > 0 && zoom < kMaxZoom) zoom += kZoomStep;
  if (wheel < 0 && zoom > 0) zoom -= kZoomStep;
  if (!target) return;
  Vec3 p = target->transform().position();
  transform().set_position(p + kOffset + zoom_line * zoom);
  transform().look_at(p + Vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace mf::showroom
