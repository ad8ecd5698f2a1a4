#pragma once
// Flat quads drawn by the quad program: UI rectangles and icons, glyphs and pictures, in 2D
// (reference pixels) or in the world. Quads are collected in order and drawn in as few calls as
// the textures and shape groups allow; the order of quads is the order on screen.

#include <vector>

#include "platform/backends/gles/gl.h"
#include "platform/backends/gles/stream.h"
#include "platform/render.h"

namespace mf::gles {

// Shapes of the quad program (see shaders.h).
enum class QuadShape : int {
  RoundedRect = 0,
  Glyph = 1,
  Texture = 2,
  Circle = 3,
  Star = 4,
  Heart = 5,
  Check = 6,
  Cross = 7,
  Play = 8,
  Ring = 9,
  Gradient = 10,
  Coin = 11,
  RadialFill = 12,
};

struct Quad {
  Vec3 corners[4];          // top left, top right, bottom right, bottom left
  Vec2 uv0{0.0f}, uv1{1.0f};  // uv at the top left and bottom right corners
  Vec4 color{1.0f};
  QuadShape shape = QuadShape::RoundedRect;
  float param = 0;          // corner radius, outline width, ring width or fill amount
  Vec2 size{1.0f};          // the quad's size in its own pixels (shapes are drawn in them)
  Vec4 extra{0.0f};         // outline / second colour, or the radial fill's origin
  GLuint texture = 0;       // Texture shape only
};

// An axis-aligned quad in a 2D plane (z = 0).
Quad flat_quad(float x, float y, float w, float h);

class QuadBatch {
 public:
  bool init();
  // Starts a run of quads drawn with `matrix` (2D: reference pixels to clip space; world:
  // view-projection times canvas-to-world).
  void begin(const Mat4& matrix, GLuint font_texture);
  void add(const Quad& q) { quads_.push_back(q); }
  // Draws what was added since begin, alpha-blended, without depth test.
  void flush();

 private:
  // Shapes that share a build of the quad program: rectangles, glyphs, textures, icons.
  static constexpr int kGroups = 4;
  static int group_of(QuadShape shape);
  struct Group {
    Program program;
    GLint u_matrix = -1;
  };
  Group groups_[kGroups];
  StreamedQuads stream_;
  std::vector<Quad> quads_;
  std::vector<float> vertices_;
  Mat4 matrix_{1.0f};
  GLuint font_ = 0;
};

}  // namespace mf::gles
