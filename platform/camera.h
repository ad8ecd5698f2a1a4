#pragma once
// Perspective cameras and rays through screen points.

#include "platform/object.h"

namespace mf {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  Vec3 point_at(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float field_of_view = 60.0f;  // vertical, degrees
  float near_clip = 0.3f;       // world units
  float far_clip = 1000.0f;
  Vec4 background{0.45f, 0.7f, 0.95f, 1.0f};

  // The shown camera tagged "MainCamera" (or the first shown camera), nullptr if none. Cheap:
  // cameras register themselves when shown, so per-frame callers need not cache it.
  static Camera* main();

  void on_enable() override;
  void on_disable() override;

  Mat4 view_matrix() const;
  Mat4 projection_matrix(float aspect) const;
  // Ray from the camera through a point in screen pixels (origin top left).
  Ray screen_point_to_ray(Vec2 screen) const;
  // Screen pixels of a world point; z is the distance in front of the camera (negative behind).
  Vec3 world_to_screen_point(Vec3 world) const;
};

}  // namespace mf
