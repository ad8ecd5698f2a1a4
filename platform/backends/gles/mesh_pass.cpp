/*
 * Draws the frame's mesh items with a fragment shader built to fit each material. add_draw_items
 * splits a mesh into items by submesh and files them as opaque or transparent; draw sorts both
 * lists, and for each change of material use picks the build by its key and sets uniforms before
 * draw_one issues the call. Builds are made on first need and stay in variants_, while keys noted
 * in the program folder let build_one_remembered prepare them ahead. GL state is tracked in
 * members during a draw to skip repeated binds.
 */
#include "platform/backends/gles/mesh_pass.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backends/gles/shaders.h"

namespace mf::gles {
namespace {
// Static because draw items hold a plain pointer to it after add_draw_items returns.
const Material& fallback_material() {
  static const Material white;
  return white;
}

// A build's key: the pattern in the low three bits, then one bit for each feature.
constexpr std::uint32_t kPatternBits = 7u, kUnlit = 1u << 3, kPointLights = 1u << 4, kShiny = 1u << 5, kFog = 1u << 6;

// The name is defined either way, as 1 or 0, rather than left out when the feature is off.
std::string define(const char* name, bool on) { return std::string("#define ") + name + (on ? " 1\n" : " 0\n"); }
}  // namespace

// An empty path means no program folder is set; callers test for that before touching the disk.
std::filesystem::path remembered_file() {
  const auto& folder = program_folder();
  return folder.empty() ? folder : folder / "mesh_variants";
}

bool MeshPass::init() {
  if (const auto file = remembered_file(); !file.empty() && is_kept_file(file)) {
    // Reads one decimal key after another until the end or the first text that is no number.
    // Repeated keys collapse to one.
    std::ifstream in(file);
    for (std::uint32_t key = 0; in >> key;)
      if (std::find(remembered_.begin(), remembered_.end(), key) == remembered_.end()) remembered_.push_back(key);
  }
  // The plainest build proves the shaders compile on this GL; the others follow on first use.
  return variant(0) != nullptr;
}

// Builds at most one program per call, which spreads the cost over frames. Keys that drawing has
// already built, or tried and failed to build, are dropped on the way.
void MeshPass::build_one_remembered() {
  while (!remembered_.empty()) {
    const std::uint32_t key = remembered_.back();
    remembered_.pop_back();
    if (variants_.count(key)) continue;
    variant(key);
    return;
  }
}

// For example pattern 2 with point lights and fog but no shine gives 2 + 16 + 64 = 82, and pattern
// 1 unlit gives 1 + 8 = 9 whatever the lights are. The pairs passed to get_float are the same as
// in set_material, so the key and the uniforms judge a material by the same values.
std::uint32_t MeshPass::variant_key(const Material& m, const Lighting& light) {
  std::uint32_t key = static_cast<std::uint32_t>(m.pattern) & kPatternBits;
  if (m.unlit) return key | kUnlit;  // an unlit colour takes no light, highlight or fog
  if (light.point_count > 0) key |= kPointLights;
  if (m.get_float("_Glossiness", 0.2f) > 0.0f || m.get_float("_Rim", 0.25f) > 0.0f) key |= kShiny;
  if (light.fog.z > 0.5f) key |= kFog;
  return key;
}

// Returns null for a build that failed, and remembers the null so it is not tried again. The map
// owns each Variant through a pointer, so current_ stays valid when later builds make the map
// grow.
MeshPass::Variant* MeshPass::variant(std::uint32_t key) {
  auto it = variants_.find(key);
  if (it != variants_.end()) return it->second.get();
  // The version directive has to open the source, so the defines are put between it and the shader
  // body.
  const std::string fragment = "#version 300 es\n#define PATTERN " + std::to_string(key & kPatternBits) + "\n" +
                               define("UNLIT", key & kUnlit) + define("POINT_LIGHTS", key & kPointLights) +
                               define("SHINY", key & kShiny) + define("FOG", key & kFog) + shaders::kMeshFragment;
  auto v = std::make_unique<Variant>();
  v->program = Program(build_program("mesh", shaders::kMeshVertex, fragment.c_str()));
  const bool remembered = std::find(remembered_.begin(), remembered_.end(), key) != remembered_.end();
  if (const auto file = remembered_file(); v->program && !remembered && !file.empty()) {
    std::error_code error;
    // The folder may not exist yet: keep_program also creates it, but does not run when the driver
    // offers no binaries.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream(file, std::ios::app) << key << '\n';
  }
  if (!v->program) {
    variants_.emplace(key, nullptr);  // logged once; such materials are skipped
    return nullptr;
  }
  const Program& p = v->program;
  // A uniform that a build leaves out has location -1, and GL silently ignores writes to that.
  // This lets use and set_material write the same set to every build.
  v->u_view_proj = p.uniform("u_view_proj");
  v->u_model = p.uniform("u_model");
  v->u_normal_matrix = p.uniform("u_normal_matrix");
  v->u_color = p.uniform("u_color");
  v->u_emissive = p.uniform("u_emissive");
  v->u_pattern_color = p.uniform("u_pattern_color");
  v->u_pattern_params = p.uniform("u_pattern_params");
  v->u_surface = p.uniform("u_surface");
  v->u_ambient = p.uniform("u_ambient");
  v->u_sun_to_light = p.uniform("u_sun_to_light");
  v->u_sun_color = p.uniform("u_sun_color");
  v->u_camera = p.uniform("u_camera");
  v->u_camera_forward = p.uniform("u_camera_forward");
  v->u_point_count = p.uniform("u_point_count");
  v->u_point_position = p.uniform("u_point_position");
  v->u_point_color = p.uniform("u_point_color");
  v->u_fog = p.uniform("u_fog");
  v->u_fog_color = p.uniform("u_fog_color");
  return variants_.emplace(key, std::move(v)).first->second.get();
}

void add_draw_items(const GpuMesh* gpu, const Mesh& mesh, const std::vector<std::shared_ptr<Material>>& materials,
                    const Mat4& model, const FrameView& view, std::vector<DrawItem>& opaque,
                    std::vector<DrawItem>& transparent) {
  const int slots = mesh.submesh_count();
  // The middle of the bounds stands for the whole mesh, so all its slots share one depth.
  const Vec3 centre = Vec3(model * Vec4((mesh.bounds_min + mesh.bounds_max) * 0.5f, 1.0f));
  // A scale of (-1, 1, 1) has determinant -1 and counts as mirrored; (-1, -1, 1) has +1 and is
  // only a rotation.
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
  for (int slot = 0; slot < slots; ++slot) {
    const SubMesh range = mesh.submesh(slot);
    if (range.index_count == 0) continue;
    // A slot beyond the list, or one holding null, is drawn with the plain default material.
    const Material* m = slot < static_cast<int>(materials.size()) && materials[static_cast<std::size_t>(slot)]
                            ? materials[static_cast<std::size_t>(slot)].get()
                            : &fallback_material();
    // The item borrows the GPU mesh and the material, so neither may be freed before the lists
    // have been drawn.
    DrawItem item{gpu, range.first_index, range.index_count, m, model, 0.0f, mirrored};
    // Depth is measured along the view, not as a straight line: from the origin looking down +z, a
    // centre at (3, 0, 5) has depth 5.
    item.depth = glm::dot(centre - view.camera_position, view.camera_forward);
    if (m->transparent) {
      transparent.push_back(item);
    } else {
      opaque.push_back(item);
    }
  }
}

// Switches to the build the material needs; the camera and lights go into a build once a frame.
void MeshPass::use(const Material& m) {
  // When the build failed, current_ becomes null and draw_one skips the items until a material
  // with a working build comes along.
  Variant* v = variant(variant_key(m, *light_));
  if (v != current_) {
    current_ = v;
    if (!v) return;
    glUseProgram(v->program.get());
    // Uniform values belong to the program and survive switching away and back, so one upload per
    // frame is enough. draw raises frame_ before the first use, so a new build's 0 never matches.
    if (v->frame != frame_) {
      v->frame = frame_;
      const FrameView& view = *view_;
      const Lighting& light = *light_;
      glUniformMatrix4fv(v->u_view_proj, 1, GL_FALSE, glm::value_ptr(view.view_proj));
      glUniform3fv(v->u_camera, 1, glm::value_ptr(view.camera_position));
      glUniform3fv(v->u_camera_forward, 1, glm::value_ptr(view.camera_forward));
      glUniform3fv(v->u_ambient, 1, glm::value_ptr(light.ambient));
      glUniform3fv(v->u_sun_to_light, 1, glm::value_ptr(light.sun_to_light));
      glUniform3fv(v->u_sun_color, 1, glm::value_ptr(light.sun_color));
      glUniform1i(v->u_point_count, light.point_count);
      // Four positions and four colours are sent whatever the count is, so both arrays must hold
      // at least four entries.
      glUniform4fv(v->u_point_position, 4, glm::value_ptr(light.point_position[0]));
      glUniform3fv(v->u_point_color, 4, glm::value_ptr(light.point_color[0]));
      glUniform3fv(v->u_fog, 1, glm::value_ptr(light.fog));
      glUniform3fv(v->u_fog_color, 1, glm::value_ptr(light.fog_color));
    }
  }
  if (v) set_material(m);
}

// Writes to the program in use, so current_ must be set and active; use calls it only then.
void MeshPass::set_material(const Material& m) {
  const Variant& v = *current_;
  glUniform4fv(v.u_color, 1, glm::value_ptr(m.color));
  glUniform3fv(v.u_emissive, 1, glm::value_ptr(m.emissive));
  glUniform4fv(v.u_pattern_color, 1, glm::value_ptr(m.pattern_color));
  glUniform3f(v.u_pattern_params, m.pattern_scale, m.texture_offset.x, m.texture_offset.y);
  glUniform2f(v.u_surface, m.get_float("_Glossiness", 0.2f), m.get_float("_Rim", 0.25f));
}

void MeshPass::draw_one(const DrawItem& item) {
  if (!current_) return;
  if (item.mesh != bound_mesh_) {
    glBindVertexArray(item.mesh->vao.get());
    bound_mesh_ = item.mesh;
  }
  if (item.mirrored != front_clockwise_) {
    // A mirrored object's triangles arrive wound the other way round; its outside still faces out.
    front_clockwise_ = item.mirrored;
    glFrontFace(front_clockwise_ ? GL_CW : GL_CCW);
  }
  // The inverse transpose keeps normals at right angles to stretched surfaces: with a scale of (2,
  // 1, 1), a normal along (1, 1, 0) turns to (0.5, 1, 0).
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
  glUniformMatrix4fv(current_->u_model, 1, GL_FALSE, glm::value_ptr(item.model));
  glUniformMatrix3fv(current_->u_normal_matrix, 1, GL_FALSE, glm::value_ptr(normal));
  // The last argument is a byte offset into the bound index buffer: first index 6 starts at byte
  // 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.index_count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.first_index) * sizeof(std::uint32_t)));
}

void MeshPass::draw(const FrameView& view, const Lighting& light, std::vector<DrawItem>& opaque,
                    std::vector<DrawItem>& transparent) {
  // Borrowed for this call only; use reads them, and the next draw sets them again.
  view_ = &view;
  light_ = &light;
  ++frame_;
  // Other code may have changed the program or the vertex array since the last draw, so nothing is
  // assumed to be bound.
  current_ = nullptr;
  bound_mesh_ = nullptr;

  // Near things first: the software rasteriser then skips shading most of the ground and the
  // field behind the units and the board, which is where a frame's time goes. A few more
  // material switches cost far less.
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  const Material* material = nullptr;
  for (const DrawItem& item : opaque) {
    if (item.material != material) {
      material = item.material;
      use(*material);
    }
    draw_one(item);
  }

  if (!transparent.empty()) {
    // Stable, because the slots of one mesh have equal depth and must blend in the same order
    // every frame.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against the opaque ones but do not hide each other.
    glDepthMask(GL_FALSE);
    material = nullptr;
    for (const DrawItem& item : transparent) {
      if (item.material != material) {
        material = item.material;
        use(*material);
      }
      draw_one(item);
    }
    // Depth writes come back on because a later depth clear obeys this mask too.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // The next draw starts with front_clockwise_ false, so GL has to be back at counter-clockwise to
  // match.
  if (front_clockwise_) glFrontFace(GL_CCW);
  front_clockwise_ = false;
  glBindVertexArray(0);
}

}  // namespace mf::gles
