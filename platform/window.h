#pragma once
// The desktop window: an SDL2 window with an OpenGL ES 3.0 context, its input events and the
// renderer that draws into it.
//
//   auto window = Window::open({.width = 540, .height = 960});
//   engine.set_renderer(window->create_renderer());
//   while (window->pump_events()) engine.frame();
//
// With no display (no DISPLAY or WAYLAND_DISPLAY, or `offscreen`), SDL's offscreen driver
// renders through EGL into an invisible surface of the same size, so screenshots work on any
// machine. The window and its renderers share the GL context: either may be destroyed first.
//
// The desktop game keeps SDL, GL and OpenAL in a module of its own (platform/backends/devices/),
// loaded the first time a window, a sound device or the save folder is asked for: a headless
// run never loads them.

#include <memory>
#include <string>
#include <string_view>

#include "platform/render.h"

namespace mf {

struct WindowConfig {
  int width = 540;    // window size in screen coordinates (portrait by default)
  int height = 960;
  bool offscreen = false;  // draw into an invisible surface (no display needed)
  bool resizable = true;
  bool vsync = true;       // ignored offscreen
  std::string title = "Merge Fight";
};

class Window {
 public:
  // True if a visible window can probably be opened (a display variable is set and SDL's video
  // driver starts). Offscreen windows need no display.
  static bool display_available();
  // Opens the window; nullptr with `error` filled (and logged) if SDL or GL fails.
  static std::unique_ptr<Window> open(const WindowConfig& config = {}, std::string* error = nullptr);
  // Parses "WxH" (e.g. "540x960"); false on anything else or sizes outside 64..8192.
  static bool parse_size(std::string_view text, int& width, int& height);

  virtual ~Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles pending window and input events: pointer (left mouse button or the first finger),
  // keys, wheel and game controllers go to InputFeed in screen pixels; the drawable size goes to
  // Screen::set_size. Returns false once closing was requested. Needs a running Engine.
  virtual bool pump_events() = 0;
  virtual bool close_requested() const = 0;
  // Drawable size in pixels (larger than the window size on high-density displays).
  virtual int drawable_width() const = 0;
  virtual int drawable_height() const = 0;
  virtual bool offscreen() const = 0;

  // Makes App::open_url hand links to the system (SDL_OpenURL, which runs xdg-open here). A link
  // that cannot be handed over is logged as an error and open_url returns false; the record of
  // opened URLs is kept either way. Needs a running Engine.
  virtual void install_url_handler() = 0;

  // The display's refresh rate in frames a second, or 0 if it does not say.
  virtual int refresh_rate() const = 0;

  // A renderer drawing the running engine's scenes into this window (one frame per render(),
  // then presented). Set it with Engine::set_renderer.
  virtual std::unique_ptr<Renderer> create_renderer() = 0;

 protected:
  Window() = default;
};

}  // namespace mf
