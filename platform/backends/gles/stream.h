#pragma once
// A vertex array whose buffers are refilled every frame (shadows, particles, UI quads).

#include <cstdint>
#include <vector>

#include "platform/backends/gles/gl.h"

namespace mf::gles {

struct Attribute {
  GLuint location;
  GLint components;
  GLenum type;      // GL_FLOAT or GL_UNSIGNED_BYTE (normalised)
  std::size_t offset;
};

class StreamedQuads {
 public:
  // `stride` bytes per vertex, four vertices per quad.
  void init(std::size_t stride, const std::vector<Attribute>& attributes);
  // Uploads `quad_count` quads of vertices and draws them.
  void draw(const void* vertices, std::size_t quad_count);

 private:
  void ensure_indices(std::size_t quads);
  VertexArray vao_;
  Buffer vertices_;
  Buffer indices_;
  std::size_t stride_ = 0;
  std::size_t index_quads_ = 0;
};

}  // namespace mf::gles
