#pragma once
// Meshes uploaded to the GPU, keyed by the shared Mesh they came from.

#include <memory>
#include <unordered_map>

#include "platform/backends/gles/gl.h"
#include "platform/render.h"

namespace mf::gles {

struct GpuMesh {
  VertexArray vao;
  Buffer vertices;
  Buffer indices;
  std::weak_ptr<const Mesh> source;  // to notice a new mesh at a freed one's address
};

// Interleaved vertex of every mesh: position, normal, colour (bytes), uv.
struct MeshVertex {
  float position[3];
  float normal[3];
  unsigned char color[4];
  float uv[2];
};

class MeshCache {
 public:
  // The uploaded copy of `mesh`, uploading it on first use; nullptr for an empty mesh.
  GpuMesh* get(const std::shared_ptr<const Mesh>& mesh);
  // Frees the copies of meshes nobody holds any more.
  void sweep();
  std::size_t size() const { return meshes_.size(); }

 private:
  std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
};

}  // namespace mf::gles
