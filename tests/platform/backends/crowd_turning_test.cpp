// The crowd's placing turns an agent from the world rotation it works out itself: that must be
// the transform's own answer to the last bit, under no parent, a root, and deeper chains; and
// its turn must be the wrapped difference of the headings to the last bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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

// The turn as first written, wrapping the difference of the headings with remainder every time.
std::optional<Quat> turned_the_long_way(Quat current_rotation, Vec3 velocity, float max_degrees) {
  if (velocity.x * velocity.x + velocity.z * velocity.z < 0.01f) return std::nullopt;
  const Vec3 f = current_rotation * kForward;
  const float current = std::atan2(f.x, f.z);
  const float wanted = std::atan2(velocity.x, velocity.z);
  const float max_step = glm::radians(max_degrees);
  const float delta = std::clamp(std::remainder(wanted - current, glm::two_pi<float>()), -max_step, max_step);
  return glm::angleAxis(current + delta, kUp);
}

// Headings all round against walking directions all round (the difference past half a turn
// either way, and at it: a forward straight along -z and a velocity along +z), with turns too
// slow to get there and fast enough to.
TEST(CrowdTurning, TheShortTurnIsTheWrappedTurnToTheLastBit) {
  std::vector<Quat> rotations;
  std::vector<Vec3> velocities = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0.05f, 0, 0.05f}};
  for (float degrees = -180.0f; degrees <= 180.0f; degrees += 7.3f) {
    rotations.push_back(glm::angleAxis(glm::radians(degrees), kUp));
    velocities.push_back(3.0f * Vec3(std::sin(glm::radians(degrees * 1.7f)), 0, std::cos(glm::radians(degrees * 1.7f))));
  }
  rotations.push_back(Quat(0, 0, 1, 0));  // forward along -z exactly
  rotations.push_back(glm::angleAxis(glm::pi<float>(), kUp));
  for (const Quat& q : rotations)
    for (const Vec3& v : velocities)
      for (float max_degrees : {2.0f, 90.0f, 400.0f}) {
        const std::optional<Quat> got = detour::turned_towards(q, v, max_degrees);
        const std::optional<Quat> want = turned_the_long_way(q, v, max_degrees);
        ASSERT_EQ(got.has_value(), want.has_value());
        if (got) {
          ASSERT_TRUE(same_bits(*got, *want)) << q.w << " " << q.y << " velocity " << v.x << " " << v.z << " max "
                                              << max_degrees;
        }
      }
}

}  // namespace
}  // namespace mf
