/*
 * Converts between world space and screen pixels with left-handed matrices rebuilt from the
 * transform and the lens fields on each call, so changes to either take effect at once.
 */
#include "platform/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene.h"
#include "platform/screen.h"

namespace mf {

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : find_objects_of_type<Camera>()) {
    if (c->object().tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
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
  // The y axis flips because screen y grows downwards: the top left pixel corner maps to (-1, 1).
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
  // A point in the camera's own plane has no projection, and dividing by its w would blow up.
  if (std::abs(clip.w) < 1e-9f) return {0, 0, 0};
  Vec3 ndc = Vec3(clip) / clip.w;
  float depth = glm::dot(world - transform().position(), transform().forward());
  return {(ndc.x + 1.0f) * 0.5f * w, (1.0f - ndc.y) * 0.5f * h, depth};
}

}  // namespace mf
