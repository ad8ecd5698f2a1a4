#pragma once
// The OpenGL ES renderer: draws the loaded scenes into a frame target, presents it, and writes
// screenshots from it.

#include <cstdint>
#include <memory>
#include <optional>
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
  bool screenshot(const std::filesystem::path& file, std::string* error = nullptr) override;

  // Draws one frame into the target without presenting it. With `reuse_unchanged`, a frame that
  // shows only UI, exactly as the frame already in the target, is not drawn again (returns false).
  bool draw_frame(bool reuse_unchanged = false);
  long frames_drawn() const { return frames_; }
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
  long frames_ = 0;   // frames drawn
  long renders_ = 0;  // render() calls, drawn or kept
  std::optional<std::uint64_t> drawn_signature_;  // of the UI-only frame in the target, if it is one
};

}  // namespace mf::gles
