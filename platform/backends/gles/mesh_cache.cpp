/*
 * Copies meshes into GL buffers on first use and hands out the same copy afterwards.
 * MeshCache::get looks a mesh up by address, checks through a weak reference that it is still the
 * same object, and uploads it otherwise. The cache does not keep meshes alive; sweep drops the
 * copies whose mesh is gone, which deletes GL objects and so needs the context current.
 */
#include "platform/backends/gles/mesh_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mf::gles {
namespace {

// Clamps first so the result fits a byte, then rounds to nearest: 0.5 gives 127.5 and becomes 128.
unsigned char to_byte(float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::unique_ptr<GpuMesh> upload(const std::shared_ptr<const Mesh>& mesh) {
  const Mesh& m = *mesh;
  std::vector<MeshVertex> vertices(m.positions.size());
  for (std::size_t i = 0; i < m.positions.size(); ++i) {
    MeshVertex& v = vertices[i];
    const Vec3 p = m.positions[i];
    // Each attribute may be shorter than the positions: missing normals point up and missing
    // colours are white.
    const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
    const Vec4 c = i < m.colors.size() ? m.colors[i] : Vec4(1.0f);
    // Meshes without uvs get a box projection, so patterns still land sensibly on them.
    Vec2 uv = i < m.uvs.size() ? m.uvs[i] : (std::abs(n.y) > 0.6f ? Vec2(p.x, p.z) : Vec2(p.x + p.z, p.y));
    // The box projection at work: position (2, 1, 3) gets uv (2, 3) with an upward normal, and (5,
    // 1) with a sideways one.
    v = MeshVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)}, {uv.x, uv.y}};
  }
  auto gpu = std::make_unique<GpuMesh>();
  gpu->source = mesh;
  gpu->vao = make_vertex_array();
  gpu->vertices = make_buffer();
  gpu->indices = make_buffer();
  // The index buffer binding is stored in the bound vertex array, so this comes first; drawing
  // then needs only the vertex array.
  glBindVertexArray(gpu->vao.get());
  glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)), m.indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the bytes back to 0..1 for the shader, 255 becoming 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
  return gpu;
}

}  // namespace

GpuMesh* MeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh || mesh->ready().indices.empty() || mesh->positions.empty()) return nullptr;
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end()) {
    if (it->second->source.lock() == mesh) return it->second.get();
    // emplace does not replace an entry under the same key, so the stale copy has to go first.
    meshes_.erase(it);
  }
  auto [slot, inserted] = meshes_.emplace(mesh.get(), upload(mesh));
  return slot->second.get();
}

void MeshCache::sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();)
    it = it->second->source.expired() ? meshes_.erase(it) : std::next(it);
}

}  // namespace mf::gles
