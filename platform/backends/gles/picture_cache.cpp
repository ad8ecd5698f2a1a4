/*
 * Renders 3D models into square off-screen targets so the UI can show them as images. prepare
 * walks the UI layers and renders each sprite that has a model and a view but no target yet;
 * texture then only looks the result up. A finished picture is not rendered again by prepare.
 * Rendering shares the mesh cache and mesh pass and changes GL state, so it belongs before the
 * drawing of the frame's own target.
 */
#include "platform/backends/gles/picture_cache.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace mf::gles {

void PictureCache::prepare(const std::vector<UiLayer>& layers) {
  for (const UiLayer& layer : layers)
    for (const UiElement& e : layer.elements) {
      if (!e.image || e.image->sprite.empty() || targets_.count(e.image->sprite)) continue;
      const Model* model = Pictures::model(e.image->sprite);
      const PictureView* view = Pictures::view(e.image->sprite);
      // A sprite without a model or a view leaves no entry, so it is looked up again at the next
      // call.
      if (model && view) render(e.image->sprite, *model, *view);
    }
}

// Gives 0 for a sprite that prepare has not rendered.
GLuint PictureCache::texture(std::string_view sprite) const {
  auto it = targets_.find(sprite);
  return it == targets_.end() ? 0 : it->second->color_texture();
}

void PictureCache::render(const std::string& sprite, const Model& model, const PictureView& picture) {
  auto target = std::make_unique<FrameTarget>();
  // Keeps the side within 16 to 1024 pixels: a request for 4000 becomes 1024.
  const int size = std::clamp(picture.size, 16, 1024);
  target->resize(size, size);

  // Frame the model: a camera along the eye direction, far enough for its bounding sphere.
  Vec3 lo(1e9f), hi(-1e9f);
  for (std::size_t i = 0; i < model.parts.size(); ++i) {
    const ModelPart& p = model.parts[i];
    if (!p.mesh || !p.active) continue;
    const Mat4 m = model.part_matrix(static_cast<int>(i));
    const Mesh& mesh = p.mesh->ready();
    for (int c = 0; c < 8; ++c) {
      // The bits of c pick the corner: c = 5 takes the largest x and z and the smallest y. All
      // eight are needed, as a rotated part can have its extremes at any of them.
      const Vec3 corner{c & 1 ? mesh.bounds_max.x : mesh.bounds_min.x, c & 2 ? mesh.bounds_max.y : mesh.bounds_min.y,
                        c & 4 ? mesh.bounds_max.z : mesh.bounds_min.z};
      const Vec3 w = Vec3(m * Vec4(corner, 1.0f));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
  }
  // With no visible part the limits are still crossed over, so the box shrinks to the origin.
  if (lo.x > hi.x) lo = hi = Vec3(0.0f);
  const Vec3 centre = (lo + hi) * 0.5f;
  // Half the box's diagonal: a 2 by 2 by 1 box has diagonal 3 and radius 1.5. The floor keeps the
  // distance above zero for a flat or empty model.
  const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.01f);
  const float fov = glm::radians(30.0f);
  // Radius over the sine of half the angle is where the sphere just touches the view's edges:
  // radius 1 with padding 0 gives about 3.86.
  const float distance = radius / std::sin(fov * 0.5f) * (1.0f - picture.padding);
  // The eye direction must be neither zero nor vertical, or it cannot be normalised or crossed
  // with the up vector below.
  const Vec3 eye = centre + glm::normalize(picture.eye_direction) * distance;

  FrameView view;
  view.width = view.height = size;
  // Left-handed, as the scene cameras are.
  view.view = glm::lookAtLH(eye, centre, Vec3(0, 1, 0));
  view.projection = glm::perspectiveLH_NO(fov, 1.0f, distance * 0.1f, distance + radius * 4.0f);
  view.view_proj = view.projection * view.view;
  view.camera_position = eye;
  view.camera_forward = glm::normalize(centre - eye);
  view.camera_right = glm::normalize(glm::cross(Vec3(0, 1, 0), view.camera_forward));
  view.camera_up = glm::cross(view.camera_forward, view.camera_right);

  // A bright studio light from the upper left of the viewer, whatever the scene's lighting.
  Lighting light;
  light.ambient = Vec3(0.62f, 0.64f, 0.72f);
  light.sun_to_light = glm::normalize(-view.camera_right * 0.5f + Vec3(0, 1, 0) + (eye - centre) / distance * 0.6f);
  light.sun_color = Vec3(0.8f, 0.78f, 0.72f);

  // The lists are members reused between pictures, and add_draw_items only appends.
  opaque_.clear();
  transparent_.clear();
  for (std::size_t i = 0; i < model.parts.size(); ++i) {
    const ModelPart& p = model.parts[i];
    if (!p.mesh || !p.active) continue;
    const GpuMesh* gpu = meshes_.get(p.mesh);
    if (gpu) add_draw_items(gpu, *p.mesh, p.materials, model.part_matrix(static_cast<int>(i)), view, opaque_, transparent_);
  }
  target->bind();
  glClearColor(picture.background.r, picture.background.g, picture.background.b, picture.background.a);
  glClearDepthf(1.0f);
  // The clear skips the depth buffer while depth writes are off.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // MeshPass::draw takes counter-clockwise as its starting state and flips it itself for mirrored
  // parts.
  glFrontFace(GL_CCW);
  pass_.draw(view, light, opaque_, transparent_);
  glDisable(GL_CULL_FACE);
  // Leaves the default framebuffer bound, so a caller drawing elsewhere has to bind its own target
  // again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  targets_.emplace(sprite, std::move(target));
}

}  // namespace mf::gles
