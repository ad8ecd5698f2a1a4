#pragma once
// The showroom scenes, loaded for real and run headless (1/60 s frames), with the helpers the
// showroom tests share.

#include <gtest/gtest.h>

#include <string>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/showroom/showroom_scenes.h"

namespace mf::testing_showroom {

class ShowroomScene : public ::testing::Test {
 protected:
  // Loads build index `index` with the random generator seeded by `seed`, then runs one frame
  // so that every component has started.
  void open(int index, std::uint64_t seed = 1) {
    EngineConfig config;
    config.seed = seed;
    engine_.reset();  // one engine at a time
    engine_ = std::make_unique<Engine>(config);
    register_showroom_customiser();
    register_robot_demo();
    engine_->load_scene_now(index);
    engine_->frame();
  }

  Engine& engine() { return *engine_; }
  Scene& scene() { return SceneManager::active(); }
  GameObject& object(const std::string& path) {
    GameObject* o = scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  template <class T>
  T& component(const std::string& path) {
    T* c = object(path).get<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  template <class T>
  T& the() {
    T* c = find_object_of_type<T>(true);
    EXPECT_NE(c, nullptr);
    return *c;
  }
  void frames(int n) { engine_->run_frames(n); }
  void seconds(double s) { engine_->run_seconds(s); }

  // The material in `slot` of an object's renderer.
  static const Material* slot_of(const GameObject* o, int slot) {
    auto* r = o ? o->get<MeshRenderer>() : nullptr;
    if (!r || slot < 0 || static_cast<std::size_t>(slot) >= r->materials.size()) return nullptr;
    return r->materials[static_cast<std::size_t>(slot)].get();
  }

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace mf::testing_showroom
