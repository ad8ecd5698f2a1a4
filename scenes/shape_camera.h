#pragma once
// A camera that follows the window's shape: it stands at one framing in portrait and another in
// landscape, and moves when the window turns.
//
//   add_shape_camera(camera_object, {.position = {0, 9, 14}, .target = {0, 0, 2}, .field_of_view = 50},
//                    {.position = {0, 7, 12}, .target = {0, 0, 1}, .field_of_view = 40});

#include <functional>

#include "platform/object.h"

namespace mf {

// Where a camera stands, what it looks at, and its vertical field of view in degrees.
struct CameraFraming {
  Vec3 position{0.0f};
  Vec3 target{0.0f};
  float field_of_view = 60.0f;
};

class ShapeCamera : public Component {
 public:
  CameraFraming portrait;
  CameraFraming landscape;
  // Told the new shape (true: landscape) after each placing, for what moves with the camera.
  std::function<void(bool landscape)> placed;

  void update() override;
  // Puts the object (and its Camera, if it has one) at the framing of the window's shape now.
  void place();

 private:
  bool landscape_ = false;
};

// Adds a ShapeCamera to `object` with these framings and places it at once.
ShapeCamera& add_shape_camera(GameObject& object, const CameraFraming& portrait, const CameraFraming& landscape);

}  // namespace mf
