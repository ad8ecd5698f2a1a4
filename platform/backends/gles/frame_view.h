#pragma once
// What every pass of one frame shares: the camera's matrices, its view's planes and the
// scene's lighting.

#include "platform/render.h"

namespace mf::gles {

struct FrameView {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Mat4 view_proj{1.0f};
  Vec3 camera_position{0.0f};
  Vec3 camera_right{1, 0, 0};
  Vec3 camera_up{0, 1, 0};
  Vec3 camera_forward{0, 0, 1};
  int width = 1;   // target pixels
  int height = 1;

  // About how many pixels tall a world-space box stands on screen (its bounding sphere's).
  float pixel_height(const Vec3& lo, const Vec3& hi) const {
    const float radius = glm::length(hi - lo) * 0.5f;
    const bool perspective = projection[3][3] == 0.0f;
    const float distance = perspective ? glm::dot((lo + hi) * 0.5f - camera_position, camera_forward) : 1.0f;
    if (distance <= 1e-4f) return static_cast<float>(height) * 2.0f;  // around the camera: big
    return radius * projection[1][1] * static_cast<float>(height) / distance;
  }
};

// The six planes of a camera's view, for skipping what cannot be on screen.
class Frustum {
 public:
  explicit Frustum(const Mat4& view_proj) {
    const Mat4 m = glm::transpose(view_proj);
    planes_[0] = m[3] + m[0];
    planes_[1] = m[3] - m[0];
    planes_[2] = m[3] + m[1];
    planes_[3] = m[3] - m[1];
    planes_[4] = m[3] + m[2];
    planes_[5] = m[3] - m[2];
  }
  // Whether any part of a world-space box can be on screen. Conservative: a box near a corner
  // of the view may pass without being seen, a visible box never fails.
  bool may_see(const Vec3& lo, const Vec3& hi) const {
    for (const Vec4& p : planes_) {
      // The box corner furthest along the plane's normal.
      const Vec3 far{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
      if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
    }
    return true;
  }

 private:
  Vec4 planes_[6];
};

struct Lighting {
  Vec3 ambient{0.5f};
  Vec3 sun_to_light{0, 1, 0};  // unit
  Vec3 sun_color{1.0f};        // colour times intensity
  int point_count = 0;
  Vec4 point_position[4]{};    // xyz and range
  Vec3 point_color[4]{};
  Vec3 fog{0.0f};              // start, end, on
  Vec3 fog_color{1.0f};
};

}  // namespace mf::gles
