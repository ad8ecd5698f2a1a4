#pragma once
// Build index 4: the component lab. It places the components that the merge game and the
// showroom leave unused, each with a control that shows it at work: the timed mode's countdown
// and level-complete popup, the one-shot positioned sound, a robot whose animator lets go after
// a few seconds with the blend-shape listing on it, a car swapped for its wreck, and the numbered
// primary ad slots and the stand-alone secondary-network manager.

namespace mf {

inline constexpr int kLabSceneIndex = 4;

void register_lab_scene();

}  // namespace mf
