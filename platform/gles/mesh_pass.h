#pragma once
// Draws lit meshes: opaque ones front to back, then transparent ones back to front.

#include <vector>

#include "platform/gles/frame_view.h"
#include "platform/gles/gl.h"
#include "platform/gles/mesh_cache.h"

namespace mf::gles {

struct DrawItem {
  const GpuMesh* mesh = nullptr;
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
  const Material* material = nullptr;
  Mat4 model{1.0f};
  float depth = 0;  // distance of the mesh's centre along the camera's forward, for sorting
};

class MeshPass {
 public:
  bool init();
  // Sorts and draws; the lists are reordered.
  void draw(const FrameView& view, const Lighting& lighting, std::vector<DrawItem>& opaque,
            std::vector<DrawItem>& transparent);

 private:
  void set_material(const Material& m);
  void draw_one(const DrawItem& item);
  Program program_;
  GLint u_view_proj_ = -1, u_model_ = -1, u_normal_matrix_ = -1, u_color_ = -1, u_emissive_ = -1, u_pattern_ = -1,
        u_pattern_color_ = -1, u_pattern_params_ = -1, u_surface_ = -1, u_unlit_ = -1, u_ambient_ = -1,
        u_sun_to_light_ = -1, u_sun_color_ = -1, u_camera_ = -1, u_point_count_ = -1, u_point_position_ = -1,
        u_point_color_ = -1, u_fog_ = -1, u_fog_color_ = -1;
  const GpuMesh* bound_mesh_ = nullptr;
};

// Appends the draw items of one renderer's mesh (one per material slot).
void add_draw_items(const GpuMesh* gpu, const Mesh& mesh, const std::vector<std::shared_ptr<Material>>& materials,
                    const Mat4& model, const FrameView& view, std::vector<DrawItem>& opaque,
                    std::vector<DrawItem>& transparent);

}  // namespace mf::gles
