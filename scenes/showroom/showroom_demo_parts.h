#pragma once
// The pieces of the robot demo (build index 3), one file each: the arena, the playable robot,
// the dummies and pick-ups, the display robots and the small moving props, and the screen.

#include <vector>

#include "platform/scene.h"

namespace mf {

namespace showroom {
class Enemy;
class PickPart;
class Scoreboard;
}  // namespace showroom

namespace demo_layout {
inline constexpr int kPlayerLayer = 8;
inline constexpr int kPickupLayer = 9;
inline constexpr int kDummyLayer = 10;
inline constexpr Vec3 kPlayerStart{0.0f, 0.0f, 2.0f};
inline constexpr Vec2 kArenaSize{18.0f, 26.0f};
inline constexpr Vec3 kArenaCentre{1.0f, 0.0f, -5.0f};
}  // namespace demo_layout

// Floor, walls and their colliders.
void build_demo_arena(Scene& scene);
// The robot tagged "Player" under "PLAYER", with its weapons; returns its root.
GameObject& build_demo_player(Scene& scene);
std::vector<showroom::Enemy*> build_demo_dummies(Scene& scene);
std::vector<showroom::PickPart*> build_demo_pickups(Scene& scene);
void build_demo_display_robots(Scene& scene);
void build_demo_props(Scene& scene);
// The top bar, the controls help and the scoreboard of hits and pick-ups.
showroom::Scoreboard& build_demo_screen(Scene& scene);

}  // namespace mf
