#pragma once
// Every scene of the build, by build index: 0 consent, 1 game, 2 robot customiser, 3 robot demo,
// 4 the component lab, 9 an empty scene for engine checks.
namespace mf::scenes {
void register_all_scenes();
inline constexpr int kEmptyScene = 9;
}  // namespace mf::scenes
