#pragma once
// The OpenGL ES renderer: draws the loaded scenes into a frame target, presents it, and writes
// screenshots from it.

#include <memory>
#include <vector>

#include "platform/backends/gles/effects_pass.h"
#include "platform/backends/gles/font_atlas.h"
#include "platform/backends/gles/frame_target.h"
#include "platform/backends/gles/mesh_pass.h"
#include "platform/backends/gles/picture_cache.h"
#include "platform/backends/gles/scene_gather.h"
#include "platform/backends/gles/surface.h"
#include "platform/backends/gles/ui_pass.h"

namespace mf::gles {

class GlesRenderer final : public Renderer {
 public:
  explicit GlesRenderer(std::shared_ptr<Surface> surface);
  ~GlesRenderer() override;
  bool ready() const { return ready_; }

  void render() override;
  bool screenshot(const std::filesystem::path& file) override;

  // Draws one frame into the target without presenting it.
  void draw_frame();
  const FrameTarget& target() const { return target_; }

 private:
  FrameView make_view(const Camera& camera) const;
  Lighting make_lighting(const FrameView& view) const;
  void draw_world(const FrameView& view);
  void draw_ui(const std::vector<UiLayer>& layers, const FrameView* view);

  std::shared_ptr<Surface> surface_;
  bool ready_ = false;
  FrameTarget target_;
  MeshCache meshes_;
  MeshPass mesh_pass_;
  ShadowPass shadow_pass_;
  ParticlePass particle_pass_;
  std::shared_ptr<FontAtlas> font_;
  PictureCache pictures_{meshes_, mesh_pass_};
  UiPass ui_pass_;
  SceneContent scene_;
  std::vector<DrawItem> opaque_, transparent_;
  std::vector<Blob> blobs_;
  std::vector<ParticleEffect::Particle> particles_;
  long frames_ = 0;
};

}  // namespace mf::gles
