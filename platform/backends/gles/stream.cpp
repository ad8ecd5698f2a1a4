/*
 * Streams quads to the GPU: init records the vertex layout and index buffer in one vertex array,
 * and a draw grows the index pattern if needed, replaces the vertices and issues one indexed call.
 * init must come before the first draw.
 */
#include "platform/backends/gles/stream.h"

namespace mf::gles {

void StreamedQuads::init(std::size_t stride, const std::vector<Attribute>& attributes) {
  stride_ = stride;
  vao_ = make_vertex_array();
  vertices_ = make_buffer();
  indices_ = make_buffer();
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  for (const Attribute& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.components, a.type, a.type == GL_FLOAT ? GL_FALSE : GL_TRUE,
                          static_cast<GLsizei>(stride), reinterpret_cast<void*>(a.offset));
  }
  // The element buffer binding belongs to the vertex array, so binding it here lets draw get it
  // back with the array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
  glBindVertexArray(0);
}

// Needs the vertex array bound, or the upload would miss its element buffer. Capacity doubles from
// 256: 300 quads give 512, so 3072 indices, and smaller draws reuse them.
void StreamedQuads::ensure_indices(std::size_t quads) {
  if (quads <= index_quads_) return;
  std::size_t n = index_quads_ ? index_quads_ : 256;
  while (n < quads) n *= 2;
  std::vector<std::uint32_t> idx(n * 6);
  for (std::uint32_t q = 0; q < n; ++q) {
    const std::uint32_t v = q * 4;
    std::uint32_t* i = &idx[q * 6];
    i[0] = v, i[1] = v + 1, i[2] = v + 2, i[3] = v, i[4] = v + 2, i[5] = v + 3;
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
               GL_STATIC_DRAW);
  index_quads_ = n;
}

void StreamedQuads::draw(const void* vertices, std::size_t quad_count) {
  if (quad_count == 0) return;
  glBindVertexArray(vao_.get());
  ensure_indices(quad_count);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  // Orphaning the old storage lets the driver keep drawing from it while we fill the new one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quad_count * 4 * stride_), vertices, GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quad_count * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace mf::gles
