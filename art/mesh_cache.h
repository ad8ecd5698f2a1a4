#pragma once
// Meshes built once and shared: a mesh is read-only after it is built, so a piece of scenery that
// every scene load builds the same way is built on the first load and reused by the next.
//
//   auto mesh = art::cached_mesh(art::MeshKey("scenery").add(theme).add(size), [&] {
//     MeshBuilder b;
//     ...
//     return b.build();
//   });
//
// The key names the recipe and every value it depends on; two recipes never share a name.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render.h"

namespace mf::art {

class MeshKey {
 public:
  explicit MeshKey(std::string recipe) : text_(std::move(recipe)) {}
  MeshKey& add(int value);
  MeshKey& add(float value);  // exact: every bit of the value counts
  MeshKey& add(Vec2 value) { return add(value.x).add(value.y); }
  MeshKey& add(Vec3 value) { return add(value.x).add(value.y).add(value.z); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

using Meshes = std::vector<std::shared_ptr<const Mesh>>;

std::shared_ptr<const Mesh> cached_mesh(const MeshKey& key, const std::function<std::shared_ptr<const Mesh>()>& build);
// The same for a recipe that makes several meshes at once (scenery cut into pieces).
Meshes cached_meshes(const MeshKey& key, const std::function<Meshes()>& build);

}  // namespace mf::art
