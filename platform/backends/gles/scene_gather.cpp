/*
 * Sorts the live components into the lists the renderer draws from and picks the camera to view
 * them with. The lists hold plain pointers that own nothing, so they are refilled for each frame.
 */
#include "platform/backends/gles/scene_gather.h"

#include <typeindex>
#include <unordered_map>

#include "platform/scene.h"

namespace mf::gles {
namespace {

enum class Kind : unsigned char { Other, Camera, Renderer, Effect, Light };

// What a component's dynamic type is, worked out once per type: a dynamic_cast per component
// and frame adds up to a millisecond in a full battle scene.
Kind kind_of(Component* c) {
  static std::unordered_map<std::type_index, Kind> known;
  // typeid reads the dynamic type through the pointer, so c must not be null; gather_scene checks
  // that first.
  const std::type_index type(typeid(*c));
  auto it = known.find(type);
  if (it != known.end()) return it->second;
  Kind k = Kind::Other;
  if (dynamic_cast<MeshRenderer*>(c)) k = Kind::Renderer;
  else if (dynamic_cast<ParticleEffect*>(c)) k = Kind::Effect;
  else if (dynamic_cast<Light*>(c)) k = Kind::Light;
  else if (dynamic_cast<Camera*>(c)) k = Kind::Camera;
  known.emplace(type, k);
  return k;
}

}  // namespace

void SceneContent::clear() {
  camera = nullptr;
  renderers.clear();
  effects.clear();
  lights.clear();
}

void gather_scene(SceneContent& out) {
  out.clear();
  Camera* first_camera = nullptr;
  for (Component* c : detail::all_components()) {
    if (!c || !c->active_and_enabled()) continue;
    switch (kind_of(c)) {
      case Kind::Other: break;
      case Kind::Camera: {
        auto* cam = static_cast<Camera*>(c);
        if (!first_camera) first_camera = cam;
        // The first tagged camera wins: untagged A, tagged B, tagged C gives B.
        if (!out.camera && cam->object().tag == "MainCamera") out.camera = cam;
        break;
      }
      case Kind::Renderer: out.renderers.push_back(static_cast<MeshRenderer*>(c)); break;
      case Kind::Effect: out.effects.push_back(static_cast<ParticleEffect*>(c)); break;
      case Kind::Light: out.lights.push_back(static_cast<Light*>(c)); break;
    }
  }
  // Stays null when there is no active camera, and the renderer then draws only the clear colour
  // and screen UI.
  if (!out.camera) out.camera = first_camera;
}

}  // namespace mf::gles
