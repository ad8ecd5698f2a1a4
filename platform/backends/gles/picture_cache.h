#pragma once
// Pictures of models for the UI (Pictures::register_model): each is rendered once into its own
// texture the first frame it is needed, then reused.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/gles/frame_target.h"
#include "platform/backends/gles/mesh_cache.h"
#include "platform/backends/gles/mesh_pass.h"
#include "platform/ui.h"

namespace mf::gles {

class PictureCache {
 public:
  PictureCache(MeshCache& meshes, MeshPass& pass) : meshes_(meshes), pass_(pass) {}
  // Renders the pictures these canvases show that are not rendered yet. Call outside any other
  // pass: it binds its own framebuffers.
  void prepare(const std::vector<UiLayer>& layers);
  // The texture of a rendered picture, 0 if it is not ready (or unknown).
  GLuint texture(std::string_view sprite) const;
  std::size_t size() const { return targets_.size(); }

 private:
  void render(const std::string& sprite, const Model& model, const PictureView& view);
  MeshCache& meshes_;
  MeshPass& pass_;
  std::map<std::string, std::unique_ptr<FrameTarget>, std::less<>> targets_;
  std::vector<DrawItem> opaque_, transparent_;
};

}  // namespace mf::gles
