/*
 * Re-places the camera only when the window's shape differs from the one it was last placed for.
 */
#include "scenes/shape_camera.h"

#include "platform/camera.h"
#include "platform/screen.h"

namespace mf {

void ShapeCamera::update() {
  if (Screen::landscape() != landscape_) place();
}

void ShapeCamera::place() {
  landscape_ = Screen::landscape();
  const CameraFraming& framing = landscape_ ? landscape : portrait;
  Transform& t = transform();
  t.local_position = framing.position;
  t.look_at(framing.target);
  if (Camera* camera = get<Camera>()) camera->field_of_view = framing.field_of_view;
  if (placed) placed(landscape_);
}

ShapeCamera& add_shape_camera(GameObject& object, const CameraFraming& portrait, const CameraFraming& landscape) {
  auto& shape_camera = object.add<ShapeCamera>();
  shape_camera.portrait = portrait;
  shape_camera.landscape = landscape;
  // landscape_ starts false, so update alone would never place a camera whose window opens in
  // portrait; the framings must be set before this call.
  shape_camera.place();
  return shape_camera;
}

}  // namespace mf
