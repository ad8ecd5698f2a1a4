/*
 * Keeps a list of shown cameras, picks the main one from it and converts between world and screen
 * positions. Enabling a camera appends it to the list and disabling takes it out. Both conversions
 * use the same left-handed view and projection matrices and the current screen size, with screen y
 * running downwards from the top.
 */
#include "platform/camera.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene.h"
#include "platform/screen.h"

namespace mf {

namespace {
// Shown cameras in the order they were shown. Handles, so a camera that goes without being
// hidden first (an engine torn down) reads as empty rather than dangling.
std::vector<Handle<Camera>>& shown_cameras() {
  static std::vector<Handle<Camera>> cameras;
  return cameras;
}
}  // namespace

void Camera::on_enable() { shown_cameras().emplace_back(this); }

void Camera::on_disable() {
  std::erase_if(shown_cameras(), [this](const Handle<Camera>& h) { return !h || h.get() == this; });
}

// Drops dead and hidden cameras first, so the handles below can be used unchecked. The first
// tagged camera wins, then the one shown earliest, or null when there is none.
Camera* Camera::main() {
  auto& cameras = shown_cameras();
  std::erase_if(cameras, [](const Handle<Camera>& h) { return !h || !h->active_and_enabled(); });
  for (auto& c : cameras)
    if (c->object().tag == "MainCamera") return c.get();
  return cameras.empty() ? nullptr : cameras.front().get();
}

Mat4 Camera::view_matrix() const {
  const Transform& t = transform();
  Vec3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Mat4 Camera::projection_matrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(field_of_view), aspect, near_clip, far_clip);
}

Ray Camera::screen_point_to_ray(Vec2 screen) const {
  float w = Screen::width(), h = Screen::height();
  // Pixels map to -1..1 with y flipped: on a screen 800 wide, x = 600 gives 0.5.
  Vec2 ndc{2.0f * screen.x / w - 1.0f, 1.0f - 2.0f * screen.y / h};
  Mat4 inv = glm::inverse(projection_matrix(w / h) * view_matrix());
  Vec4 near_p = inv * Vec4(ndc, -1.0f, 1.0f);
  Vec4 far_p = inv * Vec4(ndc, 1.0f, 1.0f);
  Vec3 a = Vec3(near_p) / near_p.w;
  Vec3 b = Vec3(far_p) / far_p.w;
  return Ray{a, glm::normalize(b - a)};
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
  float w = Screen::width(), h = Screen::height();
  Vec4 clip = projection_matrix(w / h) * view_matrix() * Vec4(world, 1.0f);
  // A point level with the eye has no projection; dividing by w would blow up.
  if (std::abs(clip.w) < 1e-9f) return {0, 0, 0};
  Vec3 ndc = Vec3(clip) / clip.w;
  float depth = glm::dot(world - transform().position(), transform().forward());
  return {(ndc.x + 1.0f) * 0.5f * w, (1.0f - ndc.y) * 0.5f * h, depth};
}

}  // namespace mf
