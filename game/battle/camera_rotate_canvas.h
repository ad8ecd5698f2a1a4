#pragma once
// Keeps a world-space canvas (the units' health bars) turned to the main camera: it looks along
// the camera's viewing direction, optionally only about some axes, stays at its local place and
// can be pushed towards the camera. Only the picture reads the turn: frames nobody draws skip
// it, and the engine turns the canvas when something is about to look (Engine::update_picture).

#include <cstdint>

#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class Camera;

class CameraRotateCanvas : public Component {
 public:
  bool BillboardX = true;  // keep the turn about the x axis
  bool BillboardY = true;  // keep the turn about the y axis
  bool BillboardZ = true;  // keep the turn about the z axis
  float OffsetToCamera = 0;  // shift along its own forward after turning; negative moves it nearer
  Vec3 local_start_position{0.0f};  // local position captured at start

  static constexpr bool kUpdatesForPictureOnly = true;
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  void turn();
  Handle<Camera> camera_;  // the main camera, looked up again only when it is gone
  std::uint64_t picture_hook_ = 0;
};

}  // namespace mf
