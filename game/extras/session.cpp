#include "game/extras/session.h"

#include <cstdint>

#include "platform/handle.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace mf::extras {

bool first_load_of_run() {
  // An object that survives scene loads dies with the engine, so a new run starts without it.
  static Handle<GameObject> marker;
  static std::int64_t first_frame = -1;
  if (!marker) {
    marker = SceneManager::persistent().create("run_started").handle();
    first_frame = Time::frame_count();
  }
  return Time::frame_count() == first_frame;
}

}  // namespace mf::extras
