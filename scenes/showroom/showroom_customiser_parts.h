#pragma once
// Where things stand in the customiser (build index 2), and its screen of buttons. The camera
// looks at the robot from +z; the drums stand in a column at the screen's right, one row per kind.

#include <array>

#include "platform/scene.h"

namespace mf {
namespace showroom {
class MenuBody;
class MenuAnimations;
}  // namespace showroom

namespace customiser_layout {
// Far enough back that the widest robot (wings spread, arms swinging in flight) stays between
// the steppers and the drums, and nudged so it stands in the middle of that space.
inline constexpr Vec3 kCameraPosition{0.07f, 0.5f, 7.6f};
inline constexpr Vec3 kCameraTarget{0.07f, 0.5f, 0.0f};
inline constexpr float kFieldOfView = 50.0f;
inline constexpr std::array<const char*, 5> kDrumNames = {"head", "arms", "body", "legs", "base"};
// Screen rows (reference pixels, y of the row's centre) of the five drums and their controls.
inline constexpr std::array<float, 5> kRowY = {430, 600, 770, 940, 1110};
// The drum of row k, placed so that it shows at that row's height on the right of the robot.
inline Vec3 drum_position(int k) {
  constexpr float depth = 4.8f;  // from the camera
  constexpr float half_height = 2.2383f;  // depth * tan(25 degrees)
  float y = kCameraTarget.y + (960.0f - kRowY[static_cast<std::size_t>(k)]) / 960.0f * half_height;
  // The camera looks along -z, so the screen's right is the world's -x.
  return {kCameraPosition.x - 0.95f, y, kCameraPosition.z - depth};
}
}  // namespace customiser_layout

// The canvas: part steppers, material buttons over the drums, presets, wings and face, the
// animation panel and the exit button.
void build_customiser_screen(Scene& scene, showroom::MenuBody& body, showroom::MenuAnimations& panel);

}  // namespace mf
