/*
 * Splits meshes into draw items by material slot and draws them with one shader program.
 * add_draw_items sorts the items into an opaque and a transparent list, which MeshPass::draw then
 * orders by depth and issues one call at a time. Frame-wide uniforms are sent once per draw, while
 * material uniforms and the vertex array change only when the next item needs different ones.
 * init() must have succeeded before draw(). Items hold plain pointers, so their meshes and
 * materials must live until drawing ends.
 */
#include "platform/gles/mesh_pass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/gles/shaders.h"

namespace mf::gles {
namespace {
// One static instance gives every slot without a material the same address, so draw() sees them as
// sharing a material.
const Material& fallback_material() {
  static const Material white;
  return white;
}
}  // namespace

// Needs a current GL context. If the program does not build, it returns false and leaves the
// uniform locations as they were.
bool MeshPass::init() {
  program_ = Program(build_program("mesh", shaders::kMeshVertex, shaders::kMeshFragment));
  if (!program_) return false;
  u_view_proj_ = program_.uniform("u_view_proj");
  u_model_ = program_.uniform("u_model");
  u_normal_matrix_ = program_.uniform("u_normal_matrix");
  u_color_ = program_.uniform("u_color");
  u_emissive_ = program_.uniform("u_emissive");
  u_pattern_ = program_.uniform("u_pattern");
  u_pattern_color_ = program_.uniform("u_pattern_color");
  u_pattern_params_ = program_.uniform("u_pattern_params");
  u_surface_ = program_.uniform("u_surface");
  u_unlit_ = program_.uniform("u_unlit");
  u_ambient_ = program_.uniform("u_ambient");
  u_sun_to_light_ = program_.uniform("u_sun_to_light");
  u_sun_color_ = program_.uniform("u_sun_color");
  u_camera_ = program_.uniform("u_camera");
  u_point_count_ = program_.uniform("u_point_count");
  u_point_position_ = program_.uniform("u_point_position");
  u_point_color_ = program_.uniform("u_point_color");
  u_fog_ = program_.uniform("u_fog");
  u_fog_color_ = program_.uniform("u_fog_color");
  return true;
}

void add_draw_items(const GpuMesh* gpu, const Mesh& mesh, const std::vector<std::shared_ptr<Material>>& materials,
                    const Mat4& model, const FrameView& view, std::vector<DrawItem>& opaque,
                    std::vector<DrawItem>& transparent) {
  const int slots = mesh.submesh_count();
  // The centre of the bounds stands for the whole mesh, so all its slots get the same depth.
  const Vec3 centre = Vec3(model * Vec4((mesh.bounds_min + mesh.bounds_max) * 0.5f, 1.0f));
  for (int slot = 0; slot < slots; ++slot) {
    const SubMesh range = mesh.submesh(slot);
    if (range.index_count == 0) continue;
    // A missing or null entry falls back to white; materials beyond the last submesh are ignored.
    const Material* m = slot < static_cast<int>(materials.size()) && materials[static_cast<std::size_t>(slot)]
                            ? materials[static_cast<std::size_t>(slot)].get()
                            : &fallback_material();
    DrawItem item{gpu, range.first_index, range.index_count, m, model, 0.0f};
    // Signed distance along the view direction: a centre at (1, 1, 6) seen from the origin along
    // (0, 0, 1) gives 6, and one behind the camera is negative.
    item.depth = glm::dot(centre - view.camera_position, view.camera_forward);
    if (m->transparent) {
      transparent.push_back(item);
    } else {
      opaque.push_back(item);
    }
  }
}

// Uniform values stay in the program between draw calls, which lets draw() skip this while the
// material pointer is unchanged.
void MeshPass::set_material(const Material& m) {
  glUniform4fv(u_color_, 1, glm::value_ptr(m.color));
  glUniform3fv(u_emissive_, 1, glm::value_ptr(m.emissive));
  glUniform1i(u_pattern_, static_cast<int>(m.pattern));
  glUniform4fv(u_pattern_color_, 1, glm::value_ptr(m.pattern_color));
  glUniform3f(u_pattern_params_, m.pattern_scale, m.texture_offset.x, m.texture_offset.y);
  glUniform2f(u_surface_, m.get_float("_Glossiness", 0.2f), m.get_float("_Rim", 0.25f));
  glUniform1i(u_unlit_, m.unlit ? 1 : 0);
}

void MeshPass::draw_one(const DrawItem& item) {
  if (item.mesh != bound_mesh_) {
    glBindVertexArray(item.mesh->vao.get());
    bound_mesh_ = item.mesh;
  }
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: scaling x by
  // 2 scales the normal's x by 0.5.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
  glUniformMatrix4fv(u_model_, 1, GL_FALSE, glm::value_ptr(item.model));
  glUniformMatrix3fv(u_normal_matrix_, 1, GL_FALSE, glm::value_ptr(normal));
  // GL takes a byte offset into the index buffer here, so first_index 6 becomes 24 with 32-bit
  // indices.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.index_count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.first_index) * sizeof(std::uint32_t)));
}

void MeshPass::draw(const FrameView& view, const Lighting& light, std::vector<DrawItem>& opaque,
                    std::vector<DrawItem>& transparent) {
  glUseProgram(program_.get());
  glUniformMatrix4fv(u_view_proj_, 1, GL_FALSE, glm::value_ptr(view.view_proj));
  glUniform3fv(u_camera_, 1, glm::value_ptr(view.camera_position));
  glUniform3fv(u_ambient_, 1, glm::value_ptr(light.ambient));
  glUniform3fv(u_sun_to_light_, 1, glm::value_ptr(light.sun_to_light));
  glUniform3fv(u_sun_color_, 1, glm::value_ptr(light.sun_color));
  glUniform1i(u_point_count_, light.point_count);
  // Both point light arrays are sent in full, all four entries, whatever point_count says.
  glUniform4fv(u_point_position_, 4, glm::value_ptr(light.point_position[0]));
  glUniform3fv(u_point_color_, 4, glm::value_ptr(light.point_color[0]));
  glUniform3fv(u_fog_, 1, glm::value_ptr(light.fog));
  glUniform3fv(u_fog_color_, 1, glm::value_ptr(light.fog_color));
  // Forgets the last call's mesh, since the vertex array was unbound then and other passes may
  // have bound their own.
  bound_mesh_ = nullptr;

  // Near things first: the software rasteriser then skips shading most of the ground and the
  // field behind the units and the board, which is where a frame's time goes. A few more
  // material switches cost far less.
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  const Material* current = nullptr;
  for (const DrawItem& item : opaque) {
    if (item.material != current) {
      current = item.material;
      set_material(*current);
    }
    draw_one(item);
  }

  if (!transparent.empty()) {
    // Blending needs far surfaces first. The stable sort keeps slots of one mesh, which tie on
    // depth, in the order they were added.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth testing stays on, so opaque things still hide these, but without depth writes
    // transparent surfaces do not cut each other out.
    glDepthMask(GL_FALSE);
    current = nullptr;
    for (const DrawItem& item : transparent) {
      if (item.material != current) {
        current = item.material;
        set_material(*current);
      }
      draw_one(item);
    }
    // Depth writes must be back on for later work, as glClear also obeys this mask.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
}

}  // namespace mf::gles
