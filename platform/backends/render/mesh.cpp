/*
 * Computes mesh bounds, defers building a mesh until it is needed, and resolves submesh slots.
 */
#include <algorithm>

#include "platform/render.h"

namespace mf {

void Mesh::compute_bounds() {
  if (positions.empty()) {
    bounds_min = bounds_max = Vec3(0.0f);
    return;
  }
  bounds_min = bounds_max = positions.front();
  for (const Vec3& p : positions) {
    bounds_min = glm::min(bounds_min, p);
    bounds_max = glm::max(bounds_max, p);
  }
}

std::shared_ptr<const Mesh> Mesh::deferred(std::function<void(Mesh&)> make) {
  // Not made const: make_now fills this very object later.
  auto mesh = std::make_shared<Mesh>();
  mesh->make_ = std::move(make);
  return mesh;
}

// Bounds given up front can be read before the geometry exists.
std::shared_ptr<const Mesh> Mesh::deferred(std::function<void(Mesh&)> make, Vec3 lo, Vec3 hi) {
  auto mesh = std::make_shared<Mesh>();
  mesh->make_ = std::move(make);
  mesh->bounds_min = lo;
  mesh->bounds_max = hi;
  return mesh;
}

void Mesh::make_now() const {
  // The maker is moved out and cleared before it runs, so it runs once and its captures are freed
  // afterwards.
  auto make = std::move(make_);
  make_ = nullptr;
  make(const_cast<Mesh&>(*this));
}

// Without submeshes any slot means the whole index list; otherwise a bad slot gives a default
// SubMesh.
SubMesh Mesh::submesh(int slot) const {
  if (submeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
  if (slot < 0 || slot >= static_cast<int>(submeshes.size())) return {};
  return submeshes[static_cast<std::size_t>(slot)];
}

}  // namespace mf
