// Turns SDL's events into the engine's input feed.
#include <cmath>
#include <string>
#include <string_view>

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/backends/sdl/context.h"
#include "platform/backends/sdl/keys.h"

namespace mf {

std::string_view sdl_key_name(SDL_Keycode key) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz", kDigits = "0123456789";
  // The views point into static storage, so callers may keep them. SDL's letter codes are
  // consecutive: for SDLK_c the offset is 2, which picks "c".
  if (key >= SDLK_a && key <= SDLK_z) return kLetters.substr(static_cast<std::size_t>(key - SDLK_a), 1);
  if (key >= SDLK_0 && key <= SDLK_9) return kDigits.substr(static_cast<std::size_t>(key - SDLK_0), 1);
  switch (key) {
    case SDLK_SPACE: return "space";
    case SDLK_LSHIFT: return "lshift";
    case SDLK_RSHIFT: return "rshift";
    case SDLK_LCTRL: return "lctrl";
    case SDLK_RCTRL: return "rctrl";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_ESCAPE: return "escape";
    case SDLK_RETURN: return "return";
    case SDLK_TAB: return "tab";
    case SDLK_BACKSPACE: return "backspace";
    default: return {};
  }
}

namespace {

// Window coordinates to drawable pixels (they differ on high-density displays).
Vec2 to_pixels(SDL_Window* window, float x, float y) {
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GL_GetDrawableSize(window, &pw, &ph);
  // A 800 wide window with a 1600 pixel drawable turns x = 100 into 200. The max keeps a zero
  // window size from dividing by zero.
  return {x * static_cast<float>(pw) / static_cast<float>(std::max(ww, 1)),
          y * static_cast<float>(ph) / static_cast<float>(std::max(wh, 1))};
}

Vec2 finger_pixels(SDL_Window* window, const SDL_TouchFingerEvent& f) {
  int pw = 1, ph = 1;
  SDL_GL_GetDrawableSize(window, &pw, &ph);
  // SDL gives finger positions as fractions of the window, so only the drawable size matters: 0.5
  // of 1600 is 800.
  return {f.x * static_cast<float>(pw), f.y * static_cast<float>(ph)};
}

void feed_stick(SdlContext& c) {
  if (c.pads.empty()) return;
  // The map is ordered by instance id, so the connected pad with the lowest id steers and the
  // others are not read.
  SDL_GameController* pad = c.pads.begin()->second;
  auto read = [&](SDL_GameControllerAxis a) {
    const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
    // Rest position is rarely exactly zero, hence the dead zone: a raw 6000 is about 0.18 and
    // reads as 0, while 8000 is about 0.24 and passes unscaled. The clamp catches -32768, which
    // divides to just below -1.
    return std::abs(v) < 0.2f ? 0.0f : std::max(-1.0f, std::min(1.0f, v));
  };
  // SDL's vertical axis grows downwards; negated, up is positive.
  const float h = read(SDL_CONTROLLER_AXIS_LEFTX), v = -read(SDL_CONTROLLER_AXIS_LEFTY);
  if (h != 0.0f || v != 0.0f) {
    InputFeed::set_axis("Horizontal", h);
    InputFeed::set_axis("Vertical", v);
    c.stick_axes_set = true;
  } else if (c.stick_axes_set) {  // hand the axes back to the keys
    // The flag lets this run once when the stick comes to rest, not on every pump.
    InputFeed::clear_axis("Horizontal");
    InputFeed::clear_axis("Vertical");
    c.stick_axes_set = false;
  }
}

}  // namespace

// Drains the queue before sampling the stick, so a pad added or removed in this batch already
// counts. The drawable size is published on every call, with or without a resize event. Once a
// close was requested the result stays false, since nothing here resets the flag.
bool SdlWindow::pump_events() {
  SdlContext& c = *context_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: c.close_requested = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) c.close_requested = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // The finger events below already cover touch; its mouse copy would press a second time.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const Vec2 p = to_pixels(c.window, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.button.button == SDL_BUTTON_LEFT) {
          down ? InputFeed::pointer_press(p) : InputFeed::pointer_release(p);
        } else {
          // Left took the pointer path above, so only 1 and 2 are fed here; extra buttons become
          // -1 and are dropped.
          const int button = e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
          if (button > 0) down ? InputFeed::mouse_press(button) : InputFeed::mouse_release(button);
        }
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        InputFeed::pointer_move(to_pixels(c.window, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEWHEEL: {
        float steps = e.wheel.preciseY;
        // A flipped wheel reports its steps with the opposite sign, so negating gives both kinds
        // one meaning.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        InputFeed::wheel(steps);
        break;
      }
      case SDL_FINGERDOWN:
        if (!c.finger_down) {
          c.finger_down = true;
          c.finger = e.tfinger.fingerId;
          InputFeed::pointer_press(finger_pixels(c.window, e.tfinger));
        }
        break;
      case SDL_FINGERMOTION:
        if (c.finger_down && e.tfinger.fingerId == c.finger) InputFeed::pointer_move(finger_pixels(c.window, e.tfinger));
        break;
      case SDL_FINGERUP:
        // Only the finger that took the pointer can release it. A second finger still resting on
        // the screen does not take over; the next one to touch down does.
        if (c.finger_down && e.tfinger.fingerId == c.finger) {
          c.finger_down = false;
          InputFeed::pointer_release(finger_pixels(c.window, e.tfinger));
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat would otherwise look like a fresh press of a held key.
        if (e.key.repeat) break;
        if (const std::string_view name = sdl_key_name(e.key.keysym.sym); !name.empty())
          e.type == SDL_KEYDOWN ? InputFeed::key_press(name) : InputFeed::key_release(name);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, but the removal event carries an instance id, so the map
        // is keyed by the latter.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
          c.pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = c.pads.find(e.cdevice.which); it != c.pads.end()) {
          SDL_GameControllerClose(it->second);
          c.pads.erase(it);
        }
        break;
      default: break;
    }
  }
  feed_stick(c);
  Screen::set_size(static_cast<float>(c.pixel_width()), static_cast<float>(c.pixel_height()));
  return !c.close_requested;
}

}  // namespace mf
