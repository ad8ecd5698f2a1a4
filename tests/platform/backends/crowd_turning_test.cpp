// The crowd's placing turns an agent from the world rotation it works out itself: that must be
// the transform's own answer to the last bit, under no parent, a root, and deeper chains.
#include <gtest/gtest.h>

#include "platform/backends/detour/crowd_settings.h"
#include "platform/engine.h"
#include "platform/scene.h"

namespace mf {
namespace {

TEST(CrowdTurning, ThePlacedRotationIsTheTransformsOwnToTheLastBit) {
  Engine engine;
  Scene& s = SceneManager::active();
  GameObject& root = s.create("root");
  root.transform().set_local_euler_angles({0, 181.3f, 0});
  GameObject& cell = s.create("cell", &root);
  cell.transform().local_position = {1.5f, 0, -2};
  cell.transform().set_local_euler_angles({2, 37.7f, 0.5f});
  GameObject& holder = s.create("holder", &cell);
  holder.transform().set_local_euler_angles({0, -93.1f, 0});
  for (GameObject* parent : {static_cast<GameObject*>(nullptr), &root, &cell, &holder}) {
    SCOPED_TRACE(parent ? parent->name : "none");
    GameObject& agent = s.create("agent", parent);
    agent.transform().set_local_euler_angles({0, 71.9f, 0});
    const Transform::ParentSide side = Transform::parent_side(parent ? &parent->transform() : nullptr);
    agent.transform().set_position({2.3f, 0.05f, -1.7f}, side);  // stales its kept answer, as the placing does
    EXPECT_TRUE(same_bits(detour::placed_rotation(agent.transform()), agent.transform().rotation()));
  }
}

}  // namespace
}  // namespace mf
