/*
 * Turns a list of quads into GL draw calls with one shader build per shape group. A one-time init
 * builds the programs and the vertex layout; after that begin stores the matrix and font and
 * empties the list, and flush expands the quads to vertices and cuts the list into runs wherever
 * the program or picture has to change. Quads are not sorted, because later ones blend over
 * earlier ones.
 */
#include "platform/backends/gles/quad_batch.h"

#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backends/gles/shaders.h"

namespace mf::gles {

Quad flat_quad(float x, float y, float w, float h) {
  Quad q;
  q.corners[0] = {x, y, 0};
  q.corners[1] = {x + w, y, 0};
  q.corners[2] = {x + w, y + h, 0};
  q.corners[3] = {x, y + h, 0};
  q.size = {w, h};
  return q;
}

int QuadBatch::group_of(QuadShape shape) {
  switch (shape) {
    case QuadShape::RoundedRect:
    case QuadShape::Gradient: return 0;
    case QuadShape::Glyph: return 1;
    case QuadShape::Texture: return 2;
    default: return 3;
  }
}

bool QuadBatch::init() {
  for (int g = 0; g < kGroups; ++g) {
    // GLSL wants the version directive first, so it is put in here and the shared source starts
    // without one.
    const std::string fragment = "#version 300 es\n#define GROUP " + std::to_string(g) + "\n" + shaders::kQuadFragment;
    Group& group = groups_[g];
    group.program = Program(build_program("quads", shaders::kQuadVertex, fragment.c_str()));
    if (!group.program) return false;
    group.u_matrix = group.program.uniform("u_matrix");
    // The font on unit 0 and pictures on unit 1, for good.
    glUseProgram(group.program.get());
    glUniform1i(group.program.uniform("u_font"), 0);
    glUniform1i(group.program.uniform("u_texture"), 1);
  }
  glUseProgram(0);
  constexpr std::size_t f = sizeof(float);
  // 17 floats per vertex: position 3, uv 2, colour 4, shape 4, extra 4. This order must match both
  // the insert in flush and the locations in kQuadVertex.
  stream_.init(17 * f, {{0, 3, GL_FLOAT, 0},
                        {1, 2, GL_FLOAT, 3 * f},
                        {2, 4, GL_FLOAT, 5 * f},
                        {3, 4, GL_FLOAT, 9 * f},
                        {4, 4, GL_FLOAT, 13 * f}});
  return true;
}

void QuadBatch::begin(const Mat4& matrix, GLuint font_texture) {
  quads_.clear();
  matrix_ = matrix;
  font_ = font_texture;
}

void QuadBatch::flush() {
  if (quads_.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font_);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1, where
  // GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);

  // Runs of quads that share a shape group and a picture texture go out in one call.
  std::size_t start = 0;
  // Differs from texture 0, so a first picture quad without a texture still binds.
  GLuint bound = static_cast<GLuint>(-1);
  int group = -1;
  auto draw_run = [&](std::size_t end) {
    if (end <= start) return;
    vertices_.clear();
    for (std::size_t i = start; i < end; ++i) {
      const Quad& q = quads_[i];
      const Vec2 uv[4] = {q.uv0, {q.uv1.x, q.uv0.y}, q.uv1, {q.uv0.x, q.uv1.y}};
      for (int c = 0; c < 4; ++c)
        vertices_.insert(vertices_.end(),
                         {q.corners[c].x, q.corners[c].y, q.corners[c].z, uv[c].x, uv[c].y, q.color.r, q.color.g,
                          q.color.b, q.color.a, static_cast<float>(q.shape), q.param, q.size.x, q.size.y, q.extra.r,
                          q.extra.g, q.extra.b, q.extra.a});
    }
    stream_.draw(vertices_.data(), end - start);
    start = end;
  };
  for (std::size_t i = 0; i < quads_.size(); ++i) {
    const Quad& q = quads_[i];
    const int g = group_of(q.shape);
    const bool new_texture = q.shape == QuadShape::Texture && q.texture != bound;
    if (g == group && !new_texture) continue;
    // Pending quads go out before the program or texture changes under them. Rectangle, gradient,
    // glyph, picture A, picture B becomes the runs 0-1, 2, 3 and 4.
    draw_run(i);
    if (g != group) {
      group = g;
      glUseProgram(groups_[g].program.get());
      glUniformMatrix4fv(groups_[g].u_matrix, 1, GL_FALSE, glm::value_ptr(matrix_));
    }
    if (new_texture) {
      bound = q.texture;
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, bound);
    }
  }
  draw_run(quads_.size());
  glActiveTexture(GL_TEXTURE0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  quads_.clear();
}

}  // namespace mf::gles
