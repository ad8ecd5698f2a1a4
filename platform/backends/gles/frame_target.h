#pragma once
// An offscreen colour + depth target. Every frame is drawn into one, then copied to the window,
// so a screenshot can read the last frame at any time after it was presented.

#include <vector>

#include "platform/backends/gles/gl.h"

namespace mf::gles {

class FrameTarget {
 public:
  // (Re)allocates for the size; a no-op when it is already that size.
  void resize(int width, int height);
  void bind() const;
  int width() const { return width_; }
  int height() const { return height_; }
  GLuint color_texture() const { return color_.get(); }
  // Copies the colour into the currently bound draw framebuffer at the same size.
  void blit_to(GLuint framebuffer, int width, int height) const;
  // RGBA rows, top row first.
  std::vector<unsigned char> read_pixels() const;

 private:
  Framebuffer framebuffer_;
  Texture color_;
  Renderbuffer depth_;
  int width_ = 0, height_ = 0;
};

}  // namespace mf::gles
