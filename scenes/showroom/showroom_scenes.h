#pragma once
// The robot showroom's two scenes, apart from the merge game: build index 2, the customiser with
// its animation panel, and build index 3, the playable robot demo in its arena. Their exit
// buttons quit the application; nothing in them loads another scene.

#include "platform/scene.h"

namespace mf {

inline constexpr int kShowroomCustomiserIndex = 2;
inline constexpr int kRobotDemoIndex = 3;

void register_showroom_customiser();
void register_robot_demo();

void build_showroom_customiser(Scene& scene);
void build_robot_demo(Scene& scene);

}  // namespace mf
