#pragma once
// What every pass of one frame shares: the camera's matrices and the scene's lighting.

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
