#pragma once
// What a frame shows, as one number, for frames that draw only the UI: a screen with no meshes,
// particles or world texts (the consent screen, a panel over an empty view) looks the same as the
// last frame when this number is the same, so the renderer need not draw it again.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backends/gles/scene_gather.h"
#include "platform/ui.h"

namespace mf::gles {

// Nothing when the frame draws anything of the world (it moves on its own: animations, particles).
std::optional<std::uint64_t> ui_only_frame_signature(const SceneContent& scene, const std::vector<UiLayer>& layers,
                                                     int target_width, int target_height);

}  // namespace mf::gles
