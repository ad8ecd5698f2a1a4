#include "game/battle/camera_rotate_canvas.h"

#include "platform/camera.h"

namespace mf {

void CameraRotateCanvas::start() { localStartPosition = transform().local_position; }

void CameraRotateCanvas::update() {
  if (!camera_) camera_ = Camera::main();
  Camera* cam = camera_.get();
  if (!cam) return;
  Transform& t = transform();
  Quat view = cam->transform().rotation();
  t.set_rotation(look_rotation(view * kForward, view * kUp));
  if (!(BillboardX && BillboardY && BillboardZ)) {
    Vec3 euler = t.euler_angles();
    t.set_euler_angles({BillboardX ? euler.x : 0.0f, BillboardY ? euler.y : 0.0f, BillboardZ ? euler.z : 0.0f});
  }
  t.local_position = localStartPosition;
  if (OffsetToCamera != 0) t.translate(t.forward() * OffsetToCamera);
}

}  // namespace mf
