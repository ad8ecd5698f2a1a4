#pragma once
// Blob shadows under mesh renderers and the particles of playing effects.

#include <vector>

#include "platform/backends/gles/frame_view.h"
#include "platform/backends/gles/gl.h"
#include "platform/backends/gles/stream.h"

namespace mf::gles {

struct Blob {
  Vec3 centre{0.0f};  // on the ground plane
  float radius = 0.5f;
  float strength = 0.35f;
};

class ShadowPass {
 public:
  bool init();
  void draw(const FrameView& view, const std::vector<Blob>& blobs);

 private:
  Program program_;
  GLint u_view_proj_ = -1;
  StreamedQuads quads_;
  std::vector<float> vertices_;
};

// The blob a renderer casts, if any (nothing for flat ground pieces or things far above it).
bool blob_of(const MeshRenderer& renderer, const Vec3& world_min, const Vec3& world_max, const RenderSettings& settings,
             Blob& out);

class ParticlePass {
 public:
  bool init();
  void draw(const FrameView& view, const std::vector<ParticleEffect::Particle>& particles);

 private:
  Program program_;
  GLint u_view_proj_ = -1, u_camera_right_ = -1, u_camera_up_ = -1;
  StreamedQuads quads_;
  std::vector<float> vertices_;
};

}  // namespace mf::gles
