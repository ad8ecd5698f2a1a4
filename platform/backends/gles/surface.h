#pragma once
// What the GLES renderer needs from whoever owns the GL context (the SDL window here).

#include <memory>

#include "platform/render.h"

namespace mf::gles {

class Surface {
 public:
  virtual ~Surface() = default;
  virtual void make_current() = 0;
  // Shows the default framebuffer's back buffer.
  virtual void present() = 0;
  // False for an invisible (offscreen) surface: nobody sees it, so frames are not copied to it
  // and not presented; screenshots read the renderer's own frame target either way.
  virtual bool shown() const { return true; }
  // Size of the default framebuffer in pixels.
  virtual int pixel_width() const = 0;
  virtual int pixel_height() const = 0;
};

// A renderer of the running engine's scenes into `surface`; the surface's context must be current
// or current-able. Logs and returns nullptr if the GL context lacks what the renderer needs.
std::unique_ptr<Renderer> make_renderer(std::shared_ptr<Surface> surface);

}  // namespace mf::gles
