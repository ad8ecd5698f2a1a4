#pragma once
// Draws lit meshes: opaque ones front to back, then transparent ones back to front.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backends/gles/frame_view.h"
#include "platform/backends/gles/gl.h"
#include "platform/backends/gles/mesh_cache.h"

namespace mf::gles {

struct DrawItem {
  const GpuMesh* mesh = nullptr;
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
  const Material* material = nullptr;
  Mat4 model{1.0f};
  float depth = 0;  // distance of the mesh's centre along the camera's forward, for sorting
  bool mirrored = false;  // the model matrix turns the winding over (an odd number of negative scales)
};

class MeshPass {
 public:
  bool init();
  // Builds one of the variants earlier starts used and this one has not built yet (remembered
  // in the program folder), so that a scene showing later finds its programs ready: the
  // renderer calls it after each frame, the consent screen's frames build the game's.
  void build_one_remembered();
  // Sorts and draws; the lists are reordered.
  void draw(const FrameView& view, const Lighting& lighting, std::vector<DrawItem>& opaque,
            std::vector<DrawItem>& transparent);

 private:
  // One build of the fragment shader: which features of the material and the frame it has.
  struct Variant {
    Program program;
    GLint u_view_proj = -1, u_model = -1, u_normal_matrix = -1, u_color = -1, u_emissive = -1, u_pattern_color = -1,
          u_pattern_params = -1, u_surface = -1, u_ambient = -1, u_sun_to_light = -1, u_sun_color = -1, u_camera = -1,
          u_camera_forward = -1, u_point_count = -1, u_point_position = -1, u_point_color = -1, u_fog = -1,
          u_fog_color = -1;
    std::uint64_t frame = 0;  // the frame whose camera and lights it holds
  };
  static std::uint32_t variant_key(const Material& m, const Lighting& light);
  Variant* variant(std::uint32_t key);
  void use(const Material& m);
  void set_material(const Material& m);
  void draw_one(const DrawItem& item);

  std::unordered_map<std::uint32_t, std::unique_ptr<Variant>> variants_;
  std::vector<std::uint32_t> remembered_;  // variant keys of earlier starts, not built yet first
  Variant* current_ = nullptr;
  const FrameView* view_ = nullptr;
  const Lighting* light_ = nullptr;
  std::uint64_t frame_ = 0;
  const GpuMesh* bound_mesh_ = nullptr;
  bool front_clockwise_ = false;
};

// Appends the draw items of one renderer's mesh (one per material slot).
void add_draw_items(const GpuMesh* gpu, const Mesh& mesh, const std::vector<std::shared_ptr<Material>>& materials,
                    const Mat4& model, const FrameView& view, std::vector<DrawItem>& opaque,
                    std::vector<DrawItem>& transparent);

}  // namespace mf::gles
