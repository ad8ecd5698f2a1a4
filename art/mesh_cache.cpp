/*
 * Keeps finished meshes in one process-wide table by text key, so a recipe runs only when its key
 * is missing and later calls share the result.
 */
#include "art/mesh_cache.h"

#include <bit>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace mf::art {

MeshKey& MeshKey::add(int value) {
  text_ += '/';
  text_ += std::to_string(value);
  return *this;
}

MeshKey& MeshKey::add(float value) {
  text_ += '/';
  text_ += std::to_string(std::bit_cast<std::uint32_t>(value));
  return *this;
}

Meshes cached_meshes(const MeshKey& key, const std::function<Meshes()>& build) {
  static std::mutex guard;
  static std::unordered_map<std::string, Meshes> meshes;
  {
    std::lock_guard lock(guard);
    if (auto it = meshes.find(key.text()); it != meshes.end()) return it->second;
  }
  Meshes built = build();  // outside the lock: a recipe may use the cache too
  std::lock_guard lock(guard);
  // If another thread stored this key meanwhile, its meshes win and these are dropped, so callers
  // share one set.
  return meshes.try_emplace(key.text(), std::move(built)).first->second;
}

std::shared_ptr<const Mesh> cached_mesh(const MeshKey& key, const std::function<std::shared_ptr<const Mesh>()>& build) {
  return cached_meshes(key, [&] { return Meshes{build()}; }).front();
}

}  // namespace mf::art
