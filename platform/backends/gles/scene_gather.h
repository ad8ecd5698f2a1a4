#pragma once
// One pass over the live components, sorting out what the renderer draws.

#include <vector>

#include "platform/camera.h"
#include "platform/render.h"

namespace mf::gles {

struct SceneContent {
  Camera* camera = nullptr;  // tagged "MainCamera", else the first camera
  std::vector<MeshRenderer*> renderers;
  std::vector<ParticleEffect*> effects;
  std::vector<Light*> lights;

  void clear();
};

// Fills `out` with the active and enabled components of the loaded scenes, in creation order.
void gather_scene(SceneContent& out);

}  // namespace mf::gles
