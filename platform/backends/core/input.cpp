/*
 * Collects raw input and turns it into state that can be asked about. The InputFeed functions
 * append events to a pending queue, apply_input_events drains that queue in order into the shared
 * InputState, and the Input queries read the result. Queued input is therefore invisible to the
 * queries until the next drain. Axis overrides skip the queue and take effect at once.
 */
#include "platform/input.h"

#include "platform/backends/core/engine_state.h"

namespace mf {

namespace core {
// The down and up marks and the wheel are rebuilt from nothing on each call, while the held state
// carries over. A key pressed and released within one batch ends up in both keys_down and keys_up
// but not in keys_held.
void apply_input_events(InputState& in) {
  in.pointer_down = in.pointer_up = false;
  in.keys_down.clear();
  in.keys_up.clear();
  for (int b = 0; b < 3; ++b) in.mouse_down[b] = in.mouse_up[b] = false;
  in.wheel = 0;
  Vec2 before = in.pointer;
  // Must run before the loop and the clear below, while the batch is still whole.
  if (in.watcher.on_frame) in.watcher.on_frame(state().clock.frame, in.pending);
  for (auto& e : in.pending) {
    using K = InputState::EventKind;
    switch (e.kind) {
      case K::PointerPress:
        in.pointer = e.position;
        in.pointer_down = true;
        in.pointer_held = true;
        in.mouse_down[0] = in.mouse_held[0] = true;
        break;
      case K::PointerMove: in.pointer = e.position; break;
      case K::PointerRelease:
        in.pointer = e.position;
        in.pointer_up = in.pointer_held;
        in.pointer_held = false;
        in.mouse_up[0] = in.mouse_held[0];
        in.mouse_held[0] = false;
        break;
      case K::KeyPress:
        // A repeated press of a key already held is no new keys_down entry.
        if (!in.keys_held.count(e.key)) in.keys_down.insert(e.key);
        in.keys_held.insert(e.key);
        break;
      case K::KeyRelease:
        // erase returns 0 for a key that was not held, so a stray release gives no keys_up.
        if (in.keys_held.erase(e.key)) in.keys_up.insert(e.key);
        break;
      case K::MousePress:
        // Button 0 is left to the pointer events, which set its marks too; the upper bound keeps
        // the index inside the three-element arrays.
        if (e.button > 0 && e.button < 3) {
          in.mouse_down[e.button] = !in.mouse_held[e.button];
          in.mouse_held[e.button] = true;
        }
        break;
      case K::MouseRelease:
        if (e.button > 0 && e.button < 3) {
          in.mouse_up[e.button] = in.mouse_held[e.button];
          in.mouse_held[e.button] = false;
        }
        break;
      case K::Wheel: in.wheel += e.amount; break;
    }
  }
  in.pending.clear();
  // Net movement over the batch, not the path: from x 10, moves to 30 and then 25 give 15. Presses
  // and releases carry a position as well, so they count.
  in.pointer_delta = in.pointer - before;
}
}  // namespace core

namespace {
InputState& in() { return state().input; }
// Two keys on the same side count once and opposite sides cancel: "d" with "right" gives 1, "a"
// with "d" gives 0.
float key_axis(std::string_view neg1, std::string_view neg2, std::string_view pos1, std::string_view pos2) {
  auto& k = in().keys_held;
  auto held = [&](std::string_view n) { return k.count(std::string(n)) > 0; };
  float v = 0;
  if (held(pos1) || held(pos2)) v += 1;
  if (held(neg1) || held(neg2)) v -= 1;
  return v;
}

// Shared by the name check and both listings, so a key added here shows up in all three. The feed
// functions do not check names against it.
constexpr std::string_view kNamedKeys[] = {"space", "lshift", "rshift", "lctrl", "rctrl", "up",  "down",
                                           "left",  "right",  "escape", "return", "tab",  "backspace"};
constexpr std::string_view kAxes[] = {"Horizontal", "Vertical", "Mouse ScrollWheel", "Mouse X", "Mouse Y"};
}  // namespace

namespace Input {
bool is_key_name(std::string_view name) {
  // A one-character name is settled here, and uppercase letters are refused.
  if (name.size() == 1) return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
  for (std::string_view k : kNamedKeys)
    if (k == name) return true;
  return false;
}
std::vector<std::string> key_names() {
  std::vector<std::string> names;
  for (char c = 'a'; c <= 'z'; ++c) names.emplace_back(1, c);
  for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
  for (std::string_view k : kNamedKeys) names.emplace_back(k);
  return names;
}
bool is_axis_name(std::string_view name) {
  for (std::string_view a : kAxes)
    if (a == name) return true;
  return false;
}
std::string key_names_text() {
  std::string text = "a..z, 0..9";
  for (std::string_view k : kNamedKeys) {
    text += ", ";
    text += k;
  }
  return text;
}
std::string axis_names() {
  std::string text;
  for (std::string_view a : kAxes) {
    if (!text.empty()) text += ", ";
    text += a;
  }
  return text;
}
bool pointer_down() { return in().pointer_down; }
bool pointer_held() { return in().pointer_held; }
bool pointer_up() { return in().pointer_up; }
Vec2 pointer_position() { return in().pointer; }
bool key_down(std::string_view key) { return in().keys_down.count(std::string(key)) > 0; }
bool key(std::string_view key) { return in().keys_held.count(std::string(key)) > 0; }
bool key_up(std::string_view key) { return in().keys_up.count(std::string(key)) > 0; }
// The range test comes first, so an out-of-range button reads as false without touching the array.
bool mouse_button(int b) { return b >= 0 && b < 3 && in().mouse_held[b]; }
bool mouse_button_down(int b) { return b >= 0 && b < 3 && in().mouse_down[b]; }
bool mouse_button_up(int b) { return b >= 0 && b < 3 && in().mouse_up[b]; }
float mouse_wheel() { return in().wheel; }
float axis(std::string_view name) {
  auto& o = in().axis_override;
  // An override wins over keys and mouse, even when its value is 0 and even for a name not in
  // kAxes.
  if (auto it = o.find(name); it != o.end()) return it->second;
  if (name == "Horizontal") return key_axis("a", "left", "d", "right");
  if (name == "Vertical") return key_axis("s", "down", "w", "up");
  if (name == "Mouse ScrollWheel") return in().wheel;
  if (name == "Mouse X") return in().pointer_delta.x / 20.0f;
  // Sign is flipped against the pointer's y: a delta of 40 gives -2.
  if (name == "Mouse Y") return -in().pointer_delta.y / 20.0f;
  return 0;
}
}  // namespace Input

namespace InputFeed {
using K = InputState::EventKind;
void pointer_press(Vec2 p) { in().pending.push_back({K::PointerPress, p, {}, 0, 0}); }
void pointer_move(Vec2 p) { in().pending.push_back({K::PointerMove, p, {}, 0, 0}); }
void pointer_release(Vec2 p) { in().pending.push_back({K::PointerRelease, p, {}, 0, 0}); }
void key_press(std::string_view key) { in().pending.push_back({K::KeyPress, {}, std::string(key), 0, 0}); }
void key_release(std::string_view key) { in().pending.push_back({K::KeyRelease, {}, std::string(key), 0, 0}); }
void mouse_press(int button) {
  // Button 0 takes the pointer's path, so pointer and mouse queries agree on it.
  if (button == 0) return pointer_press(in().pointer);
  in().pending.push_back({K::MousePress, {}, {}, button, 0});
}
void mouse_release(int button) {
  if (button == 0) return pointer_release(in().pointer);
  in().pending.push_back({K::MouseRelease, {}, {}, button, 0});
}
void wheel(float steps) { in().pending.push_back({K::Wheel, {}, {}, 0, steps}); }
// The value stays until clear_axis removes it; draining the queue does not reset it.
void set_axis(std::string_view name, float value) {
  in().axis_override[std::string(name)] = value;
  if (in().watcher.on_axis) in().watcher.on_axis(name, value);
}
void clear_axis(std::string_view name) {
  auto& o = in().axis_override;
  if (auto it = o.find(name); it != o.end()) o.erase(it);
  // An empty optional tells the watcher the override is gone, which differs from one set to 0. It
  // is sent even if none was set.
  if (in().watcher.on_axis) in().watcher.on_axis(name, std::nullopt);
}
// Replaces the previous watcher; there is only one at a time.
void watch(Watcher watcher) { in().watcher = std::move(watcher); }
}  // namespace InputFeed

}  // namespace mf
