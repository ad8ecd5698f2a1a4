/*
 * Keeps a colour texture and a depth-stencil buffer together on one framebuffer. resize() must
 * come first; then bind() directs drawing here, blit_to() copies the colour elsewhere and
 * read_pixels() brings it back to the CPU. These calls change GL's bindings: resize() and
 * blit_to() end with framebuffer 0 bound, so bind() is needed again before drawing here.
 */
#include "platform/backends/gles/frame_target.h"

#include <cstring>

namespace mf::gles {

void FrameTarget::resize(int width, int height) {
  // Testing the handle as well makes the first call allocate even if it asks for the initial size
  // of 0 x 0.
  if (width == width_ && height == height_ && framebuffer_) return;
  width_ = width;
  height_ = height;
  GLuint n = 0;
  glGenFramebuffers(1, &n);
  framebuffer_ = Framebuffer(n);
  color_ = make_texture();
  glBindTexture(GL_TEXTURE_2D, color_.get());
  // The null pointer reserves storage without filling it, so the contents are undefined until
  // something is drawn or cleared.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  depth_ = Renderbuffer(rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, n);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.get(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  // The viewport does not belong to the framebuffer in GL, so it has to be set along with the
  // binding.
  glViewport(0, 0, width_, height_);
}

void FrameTarget::blit_to(GLuint framebuffer, int width, int height) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  // Equal sizes copy texel for texel; otherwise the picture is stretched with linear filtering.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    width == width_ && height == height_ ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<unsigned char> FrameTarget::read_pixels() const {
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height_));
  // Leaves before a target with no area would be read or indexed.
  if (pixels.empty()) return pixels;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows start at the bottom; pictures start at the top.
  std::vector<unsigned char> swap(row);
  // Swaps rows from the outside in: height 5 exchanges 0 with 4 and 1 with 3, and row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    unsigned char* a = &pixels[static_cast<std::size_t>(y) * row];
    unsigned char* b = &pixels[static_cast<std::size_t>(height_ - 1 - y) * row];
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return pixels;
}

}  // namespace mf::gles
