#pragma once
// The SDL window and GL context behind mf::Window, shared with its renderers.

#include <map>

#include <SDL.h>

#include "platform/backends/gles/surface.h"
#include "platform/window.h"

namespace mf {

struct Window::Context : gles::Surface {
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

  ~Context() override;
  void make_current() override;
  void present() override;
  bool shown() const override { return !offscreen; }
  int pixel_width() const override;
  int pixel_height() const override;
};

}  // namespace mf
