#pragma once
// The SDL window and GL context behind mf::Window, shared with its renderers.

#include <map>
#include <memory>

#include <SDL.h>

#include "platform/backends/gles/surface.h"
#include "platform/window.h"

namespace mf {

struct SdlContext : gles::Surface {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  bool offscreen = false;
  bool close_requested = false;
  bool controllers = false;  // the game controller subsystem was started
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  bool stick_axes_set = false;
  // The first finger down is the pointer; later fingers are ignored until it lifts.
  bool finger_down = false;
  SDL_FingerID finger = 0;

  ~SdlContext() override;
  void make_current() override;
  void present() override;
  bool shown() const override { return !offscreen; }
  int pixel_width() const override;
  int pixel_height() const override;
};

class SdlWindow final : public Window {
 public:
  explicit SdlWindow(std::shared_ptr<SdlContext> context) : context_(std::move(context)) {}

  bool pump_events() override;  // events.cpp
  bool close_requested() const override { return context_->close_requested; }
  int drawable_width() const override { return context_->pixel_width(); }
  int drawable_height() const override { return context_->pixel_height(); }
  bool offscreen() const override { return context_->offscreen; }
  void install_url_handler() override;
  int refresh_rate() const override;
  std::unique_ptr<Renderer> create_renderer() override { return gles::make_renderer(context_); }

 private:
  std::shared_ptr<SdlContext> context_;
};

}  // namespace mf
