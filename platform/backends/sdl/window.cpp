#include "platform/window.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>

// The leak check's built-in suppressions: what the GL driver and its compiler keep.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\n";
}
#endif

#include "platform/app.h"
#include "platform/log.h"
#include "platform/backends/devices/devices.h"
#include "platform/backends/sdl/context.h"

namespace mf {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

#if defined(__SANITIZE_ADDRESS__)
// The GL driver keeps allocations for the life of the process. Pinning its libraries keeps them
// loaded until exit, so the leak check can name them and the suppressions below apply.
struct IgnoreDriverLeaks {
  IgnoreDriverLeaks() {
    static const bool pinned = [] {
      for (const char* lib : {"libEGL_mesa.so.0", "libglapi.so.0", "libLLVM-15.so.1",
                              "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE);
      return true;
    }();
    (void)pinned;
    __lsan_disable();
  }
  ~IgnoreDriverLeaks() { __lsan_enable(); }
};
#else
struct IgnoreDriverLeaks {};
#endif

bool env_set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

bool fail(std::string* error, std::string message) {
  message += ": ";
  message += SDL_GetError();
  Debug::error(message);
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

SdlContext::~SdlContext() {
  for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
  if (gl) SDL_GL_DeleteContext(gl);
  if (window) SDL_DestroyWindow(window);
  if (controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(kSubsystems);
}

void SdlContext::make_current() {
  if (SDL_GL_GetCurrentContext() != gl) SDL_GL_MakeCurrent(window, gl);
}

void SdlContext::present() { SDL_GL_SwapWindow(window); }

int SdlContext::pixel_width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  return w;
}

int SdlContext::pixel_height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  return h;
}

bool devices::display_available() {
#if defined(__EMSCRIPTEN__)
  return true;  // the page's canvas
#endif
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
  if (!env_set("DISPLAY") && !env_set("WAYLAND_DISPLAY")) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

std::unique_ptr<Window> devices::open_window(const WindowConfig& config, std::string* error) {
  // The GL driver keeps a few allocations for the life of the process and unloads before the
  // leak check can name them; they are not ours to free.
  [[maybe_unused]] IgnoreDriverLeaks ignore_driver_leaks;
  const bool want_offscreen = config.offscreen || !devices::display_available();
  if (want_offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // The game handles SIGINT and SIGTERM itself, in every mode (SDL's handlers would only post a
  // quit event that a headless loop never reads).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Touch already arrives as finger events; SDL's synthetic mouse copies would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    fail(error, "cannot start SDL video");
    return nullptr;
  }
  auto context = std::make_shared<SdlContext>();
  const char* driver = SDL_GetCurrentVideoDriver();
  context->offscreen = driver && std::strcmp(driver, "offscreen") == 0;

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (context->offscreen) flags |= SDL_WINDOW_HIDDEN;
  context->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     config.width, config.height, flags);
  if (!context->window) {
    fail(error, "cannot create the window");
    return nullptr;
  }
  context->gl = SDL_GL_CreateContext(context->window);
  if (!context->gl) {
    fail(error, "cannot create an OpenGL ES 3.0 context");
    return nullptr;
  }
  SDL_GL_MakeCurrent(context->window, context->gl);
  if (!context->offscreen && config.vsync) SDL_GL_SetSwapInterval(1);
  else SDL_GL_SetSwapInterval(0);

  // Controllers only matter to a player in front of a visible window.
  if (!context->offscreen && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    context->controllers = true;
    SDL_ClearError();  // udev leaves a harmless message behind
  }
  return std::make_unique<SdlWindow>(std::move(context));
}

namespace {

// SDL starts xdg-open in a grandchild and reports success whatever happens to it, so a
// missing opener is looked for here, where it can still be said.
bool opener_on_path(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path || !*path) return false;
  std::string_view rest = path;
  while (!rest.empty()) {
    auto colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    std::string candidate = std::string(dir.empty() ? "." : dir) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

bool open_with_system(const std::string& url) {
#if defined(__linux__)
  if (!opener_on_path("xdg-open")) {
    Debug::error("cannot open " + url + ": no xdg-open on the PATH to hand it to a browser");
    return false;
  }
#endif
  if (SDL_OpenURL(url.c_str()) != 0) {
    Debug::error("cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace

void SdlWindow::install_url_handler() { App::set_url_handler(open_with_system); }

int SdlWindow::refresh_rate() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(context_->window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace mf
