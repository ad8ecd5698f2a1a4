// The health bars' billboard: it turns to the main camera of the real game scene, about the axes
// its flags keep, and stays at its local place pushed by its offset.
#include "game/battle/camera_rotate_canvas.h"
#include "platform/camera.h"
#include "platform/navigation.h"
#include "platform/ui.h"
#include "tests/game/battle/battle_fixture.h"

namespace mf::test {
namespace {

// Each flag says whether the bar takes the camera's angle on that axis; an axis left out is
// expected to stay at 0.
struct FlagsCase {
  const char* name;
  bool x, y, z;
};

class BattleBillboard : public BattleTest, public ::testing::WithParamInterface<FlagsCase> {
 protected:
  // Set in the constructor because open() copies it into the engine's config; nothing draws here,
  // so the billboard would otherwise not be kept current.
  BattleBillboard() { keep_picture_ = true; }
};

TEST_P(BattleBillboard, KeepsOnlyTheFlaggedTurns) {
  const FlagsCase& c = GetParam();
  open({.board = {{2, {1, 0}}}, .enemy = army({1})});
  Camera& cam = *Camera::main();
  // Three different non-zero angles, so a swapped axis or an ignored flag shows up as a wrong
  // number.
  cam.transform().set_euler_angles({40.0f, 25.0f, 10.0f});
  GameObject& holder = SceneManager::active().create("holder");
  holder.transform().set_position({3, 0, 3});
  GameObject& bar = SceneManager::active().create("bar", &holder);
  bar.transform().local_position = {0, 2, 0};
  auto& billboard = bar.add<CameraRotateCanvas>();
  billboard.BillboardX = c.x;
  billboard.BillboardY = c.y;
  billboard.BillboardZ = c.z;
  billboard.OffsetToCamera = -0.5f;
  frames(2);
  Vec3 seen = cam.transform().euler_angles();
  Vec3 got = bar.transform().euler_angles();
  // The remainder folds a difference into -180 to 180, so 359.99 and 0.01 count as 0.02 apart, not
  // 359.98.
  auto angle_near = [](float a, float b) { return std::abs(std::remainder(a - b, 360.0f)) < 0.05f; };
  EXPECT_TRUE(angle_near(got.x, c.x ? seen.x : 0.0f)) << got.x;
  EXPECT_TRUE(angle_near(got.y, c.y ? seen.y : 0.0f)) << got.y;
  EXPECT_TRUE(angle_near(got.z, c.z ? seen.z : 0.0f)) << got.z;
  // The push runs along the bar's own forward, read after the turn, so the expected place differs
  // with the flags.
  Vec3 expected = holder.transform().transform_point({0, 2, 0}) + bar.transform().forward() * -0.5f;
  EXPECT_LT(glm::distance(bar.transform().position(), expected), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BattleBillboard,
                         ::testing::Values(FlagsCase{"All", true, true, true}, FlagsCase{"OnlyY", false, true, false},
                                           FlagsCase{"XAndZ", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::test
