/*
 * Draws two kinds of blended quads from vertices built on the CPU each time: shadow blobs lying on
 * the ground, and particles. blob_of decides whether a mesh renderer casts a blob and how large
 * and strong it is, and ShadowPass::draw lays those blobs out flat. ParticlePass::draw instead
 * repeats each particle's centre with a corner beside it and hands the camera's right and up
 * vectors to the shader. In both passes init must have succeeded before draw, and draw ends with
 * depth writes on and blending off.
 */
#include "platform/backends/gles/effects_pass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backends/gles/shaders.h"

namespace mf::gles {

bool ShadowPass::init() {
  program_ = Program(build_program("shadow", shaders::kShadowVertex, shaders::kShadowFragment));
  if (!program_) return false;
  u_view_proj_ = program_.uniform("u_view_proj");
  // Six floats a vertex: the position, then the corner and the strength packed together as the
  // second attribute.
  quads_.init(6 * sizeof(float), {{0, 3, GL_FLOAT, 0}, {1, 3, GL_FLOAT, 3 * sizeof(float)}});
  return true;
}

// When this returns false, `out` has not been touched. Empty material slots are ignored, but a
// single transparent material is enough to drop the whole shadow.
bool blob_of(const MeshRenderer& r, const Vec3& lo, const Vec3& hi, const RenderSettings& settings, Blob& out) {
  if (!r.cast_shadow || !r.mesh) return false;
  for (const auto& m : r.materials)
    if (m && m->transparent) return false;
  const float ground = settings.ground_height;
  // Pieces that reach into the ground are the ground (floors, tiles): they cast nothing.
  if (lo.y < ground - 0.01f) return false;
  const Vec3 extent = hi - lo;
  // A radius set by hand follows the x scale only; otherwise it is 0.475 of the box's longer
  // horizontal side.
  const float radius = r.shadow_radius > 0 ? r.shadow_radius * r.transform().lossy_scale().x
                                           : 0.5f * std::max(extent.x, extent.z) * 0.95f;
  const float height = lo.y - ground;
  if (radius <= 0 || height > radius * 6.0f) return false;
  // The shadow weakens evenly with height and is gone at six radii. A radius of 1 at height 3
  // gives half strength and, two steps below, a blob widened to 1.9.
  const float fade = 1.0f - height / (radius * 6.0f);
  out.centre = Vec3((lo.x + hi.x) * 0.5f, ground + 0.01f, (lo.z + hi.z) * 0.5f);
  out.radius = radius * (1.0f + 0.3f * height / std::max(radius, 1e-3f));
  out.strength = settings.shadow_strength * fade;
  return true;
}

void ShadowPass::draw(const FrameView& view, const std::vector<Blob>& blobs) {
  if (blobs.empty()) return;
  vertices_.clear();
  static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const Blob& b : blobs)
    for (const auto& c : corners) {
      vertices_.insert(vertices_.end(), {b.centre.x + c[0] * b.radius, b.centre.y, b.centre.z + c[1] * b.radius, c[0],
                                         c[1], b.strength});
    }
  glUseProgram(program_.get());
  glUniformMatrix4fv(u_view_proj_, 1, GL_FALSE, glm::value_ptr(view.view_proj));
  glEnable(GL_BLEND);
  // The shader's colour is dropped; its alpha only darkens what is already there, so overlapping
  // blobs add to each other's darkness.
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  // Blobs are tested against the scene's depth but do not write it, so one blob cannot cut a hole
  // in another on the same plane.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the quads towards the camera in depth, on top of the 0.01 lift from blob_of, so they do
  // not flicker against the ground.
  glPolygonOffset(-1.0f, -4.0f);
  quads_.draw(vertices_.data(), blobs.size());
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

bool ParticlePass::init() {
  program_ = Program(build_program("particles", shaders::kParticleVertex, shaders::kParticleFragment));
  if (!program_) return false;
  u_view_proj_ = program_.uniform("u_view_proj");
  u_camera_right_ = program_.uniform("u_camera_right");
  u_camera_up_ = program_.uniform("u_camera_up");
  // Twelve floats a vertex: centre; corner, size and rotation; colour; shape. The order must match
  // the insert in draw.
  quads_.init(12 * sizeof(float), {{0, 3, GL_FLOAT, 0},
                                   {1, 4, GL_FLOAT, 3 * sizeof(float)},
                                   {2, 4, GL_FLOAT, 7 * sizeof(float)},
                                   {3, 1, GL_FLOAT, 11 * sizeof(float)}});
  return true;
}

void ParticlePass::draw(const FrameView& view, const std::vector<ParticleEffect::Particle>& particles) {
  if (particles.empty()) return;
  vertices_.clear();
  static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& p : particles)
    for (const auto& c : corners)
      vertices_.insert(vertices_.end(), {p.position.x, p.position.y, p.position.z, c[0], c[1], p.size, p.rotation,
                                         p.color.r, p.color.g, p.color.b, p.color.a, static_cast<float>(p.shape)});
  glUseProgram(program_.get());
  glUniformMatrix4fv(u_view_proj_, 1, GL_FALSE, glm::value_ptr(view.view_proj));
  glUniform3fv(u_camera_right_, 1, glm::value_ptr(view.camera_right));
  glUniform3fv(u_camera_up_, 1, glm::value_ptr(view.camera_up));
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied; glowing shapes add
  glEnable(GL_DEPTH_TEST);
  // Solid things still hide particles, but particles do not hide one another. They blend in the
  // order of the list, which is not sorted here.
  glDepthMask(GL_FALSE);
  quads_.draw(vertices_.data(), particles.size());
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace mf::gles
