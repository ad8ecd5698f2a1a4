#pragma once
// Input as the game reads it, and the feed through which backends (SDL in the window, the script
// headless) deliver it. Positions are screen pixels, origin top left (see screen.h).
//
// The pointer is the first touch, or mouse button 0 on a desktop. "Down" and "up" are true only
// in the frame the change happened; "held" is true from the down frame to the frame before up.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/transform.h"

namespace mf {
// One input event as a backend delivers it.
struct InputEvent {
  enum class Kind { PointerPress, PointerMove, PointerRelease, KeyPress, KeyRelease, MousePress, MouseRelease, Wheel };
  Kind kind = Kind::PointerMove;
  Vec2 position{0};  // screen pixels (pointer events)
  std::string key;   // key events
  int button = 0;    // mouse events: 1 right, 2 middle (button 0 comes as pointer events)
  float amount = 0;  // wheel steps
};
}  // namespace mf

namespace mf::Input {
bool pointer_down();
bool pointer_held();
bool pointer_up();
Vec2 pointer_position();

// Key names: "a".."z", "0".."9", "space", "lshift", "rshift", "lctrl", "rctrl", "up", "down",
// "left", "right", "escape", "return", "tab", "backspace". No other key ever reads down.
bool is_key_name(std::string_view name);
// Every one of those names, letters first, then digits, then the rest in the order above.
std::vector<std::string> key_names();
// The same, for messages: "a..z, 0..9, space, ...".
std::string key_names_text();
bool key_down(std::string_view key);
bool key(std::string_view key);
bool key_up(std::string_view key);

// Mouse buttons 0 (left), 1 (right), 2 (middle). Button 0 is also the pointer.
bool mouse_button(int button);
bool mouse_button_down(int button);
bool mouse_button_up(int button);
float mouse_wheel();  // wheel steps this frame, positive away from the user

// Named axes: "Horizontal" (a/d, left/right), "Vertical" (w/s, up/down) read -1..1 from the
// keys unless a value was set; "Mouse ScrollWheel" is the wheel; "Mouse X"/"Mouse Y" the pointer
// motion this frame in screen pixels / 20. Any other name reads 0.
float axis(std::string_view name);
bool is_axis_name(std::string_view name);
// The names above, for messages: "Horizontal, Vertical, ...".
std::string axis_names();
}  // namespace mf::Input

namespace mf::InputFeed {
// Events for the coming frame; they take effect at the frame's input phase.
void pointer_press(Vec2 position);
void pointer_move(Vec2 position);
void pointer_release(Vec2 position);
void key_press(std::string_view key);
void key_release(std::string_view key);
void mouse_press(int button);
void mouse_release(int button);
void wheel(float steps);
// Overrides a named axis until cleared with clear_axis.
void set_axis(std::string_view name, float value);
void clear_axis(std::string_view name);

// Sees the input as the game gets it: `on_frame` once every frame at its input phase with the
// events that frame takes in (often none), `on_axis` whenever an axis override is set (a value)
// or cleared (nullopt). One watcher at a time, for a recording of the run; an empty one stops.
struct Watcher {
  std::function<void(std::int64_t frame, const std::vector<InputEvent>& events)> on_frame;
  std::function<void(std::string_view axis, std::optional<float> value)> on_axis;
};
void watch(Watcher watcher);
}  // namespace mf::InputFeed
