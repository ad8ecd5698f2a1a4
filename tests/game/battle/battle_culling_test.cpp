// A fight that nobody watches does none of the picture's work, and ends exactly as a drawn one:
// the same log at the same times, the same state, and, once looked at, the same poses and
// billboards.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/camera_rotate_canvas.h"
#include "platform/animation.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/support/onlooker.h"

namespace mf::test {
namespace {

struct Fought {
  std::vector<std::string> lines;  // each log line with its game time
  Json dump;
  std::vector<float> looks;  // rotations of the billboards shown, local transforms of the units' parts
};

class BattleCulling : public BattleTest {
 protected:
  Fought fight_once(bool drawn) {
    open({.board = {{2, {2, 1}}, {7, {1, 2}}, {11, {0, 1}}}, .enemy = army({2, 1}, {1, 2})});
    if (drawn) engine().set_renderer(std::make_unique<Onlooker>());
    fight();
    frames(60 * 12);
    Fought out;
    for (const LoggedLine& l : lines_) out.lines.push_back(l.text + " @" + std::to_string(l.t));
    out.dump = Automation::dump();  // looks first: poses and turns what frames left undone
    for (CameraRotateCanvas* c : find_objects_of_type<CameraRotateCanvas>(false)) {
      const Quat q = c->transform().rotation();
      out.looks.insert(out.looks.end(), {q.w, q.x, q.y, q.z});
    }
    // Every part of every unit, the hidden units' too; a hidden billboard is never seen, so it
    // is compared only while shown, above.
    std::function<void(const GameObject&)> parts = [&](const GameObject& o) {
      if (o.get<CameraRotateCanvas>()) return;
      const Transform& t = o.transform();
      const Vec3 p = t.local_position;
      const Quat q = t.local_rotation;
      out.looks.insert(out.looks.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, t.local_scale.y});
      for (const GameObject* child : o.children()) parts(*child);
    };
    for (Animator* a : find_objects_of_type<Animator>(true)) parts(a->object());
    return out;
  }
};

TEST_F(BattleCulling, AnUnwatchedFightEndsAsADrawnOne) {
  const Fought drawn = fight_once(true);
  const Fought culled = fight_once(false);
  // Arrows flew and paid: the archers' clip events ran.
  EXPECT_TRUE(std::any_of(drawn.lines.begin(), drawn.lines.end(), [](const std::string& l) { return l.rfind("coins @", 0) == 0; }));
  EXPECT_EQ(culled.lines, drawn.lines);
  EXPECT_EQ(culled.dump, drawn.dump);
  EXPECT_FALSE(drawn.looks.empty());
  EXPECT_EQ(culled.looks, drawn.looks);
}

}  // namespace
}  // namespace mf::test
