#include "game/battle/camera_rotate_canvas.h"

#include <cstdint>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/time.h"

namespace mf {

namespace {
// Every canvas of a frame faces the same way: the camera's turn is worked out by the first one
// to update and shared by the rest (thirty health bars in a fight).
struct SharedFacing {
  Handle<Camera> camera;  // a camera destroyed and another made at its address does not match
  std::int64_t frame = -1;
  Quat facing{1, 0, 0, 0};
};

Quat facing_of(Camera& cam) {
  static SharedFacing shared;
  const std::int64_t frame = Time::frame_count();
  if (shared.frame != frame || shared.camera.get() != &cam) {
    const Quat view = cam.transform().rotation();
    shared = {Handle<Camera>(cam), frame, look_rotation(view * kForward, view * kUp)};
  }
  return shared.facing;
}
}  // namespace

void CameraRotateCanvas::start() {
  local_start_position = transform().local_position;
  picture_hook_ = Engine::current().add_picture_hook([this] {
    if (active_and_enabled()) turn();
  });
}

void CameraRotateCanvas::on_destroy() {
  if (picture_hook_ && Engine::exists()) Engine::current().remove_picture_hook(picture_hook_);
  picture_hook_ = 0;
}

void CameraRotateCanvas::update() { turn(); }

void CameraRotateCanvas::turn() {
  if (!camera_) camera_ = Camera::main();
  Camera* cam = camera_.get();
  if (!cam) return;
  Transform& t = transform();
  t.set_rotation(facing_of(*cam));
  if (!(BillboardX && BillboardY && BillboardZ)) {
    Vec3 euler = t.euler_angles();
    t.set_euler_angles({BillboardX ? euler.x : 0.0f, BillboardY ? euler.y : 0.0f, BillboardZ ? euler.z : 0.0f});
  }
  t.local_position = local_start_position;
  if (OffsetToCamera != 0) t.translate(t.forward() * OffsetToCamera);
}

}  // namespace mf
