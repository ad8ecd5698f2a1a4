// The unit models: every kind is drawn, the kinds read apart, they grow with their kind, and
// their animation states move them.
#include <gtest/gtest.h>

#include <set>

#include "art/units.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "tests/platform/render_support.h"

namespace mf {
namespace {

// Checks the unit models in two ways. The gallery fixture lines up every monster and warrior in
// one offscreen picture, reduces each to the mean colour of its pixels and requires those colours
// to differ. The animation test needs no picture: it builds the same kinds with an Animator, steps
// each state by hand and measures how far the joints travel from the idle pose. A small test
// between them compares heights and part counts from the model data alone.
constexpr Vec3 kBackground{0.1f, 0.1f, 0.12f};

// All nineteen kinds side by side, seen from the front: monsters in the back row, warriors in front.
class UnitGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!view.ok()) GTEST_SKIP() << "no offscreen GL here";
    // Must match the size given to the offscreen renderer below, since projected points are used
    // as picture pixels.
    Screen::set_size(1080, 960);
    SceneManager::register_scene(0, "gallery", [this](Scene& s) { build(s); });
    engine.load_scene_now(0);
    engine.frame();
  }

  // Neighbours stand 2.3 apart, centred on x = 0: monsters 5 and 6 are at -1.15 and 1.15. Warrior
  // 5 stands at 0, so the front row falls into the gaps of the back row.
  static Vec3 monster_spot(int kind) { return {(kind - 5.5f) * 2.3f, 0, 3.0f}; }
  static Vec3 warrior_spot(int kind) { return {(kind - 5.0f) * 2.3f, 0, -1.5f}; }

  void build(Scene& s) {
    GameObject& cam = s.create("camera");
    cam.tag = "MainCamera";
    cam.transform().local_position = {0, 10, -28};
    cam.transform().look_at({0, 0.6f, 0.8f});
    camera = &cam.add<Camera>();
    camera->field_of_view = 40;
    camera->background = Vec4(kBackground, 1);
    render_settings() = RenderSettings{};
    for (int k = 1; k <= art::kMonsterKinds; ++k) {
      GameObject& unit = s.create("monster_" + std::to_string(k));
      unit.transform().local_position = monster_spot(k);
      unit.transform().set_euler_angles({0, 180, 0});  // face the camera
      art::build_monster(unit, k);
      // Kinds count from 1, so kind k ends up at index k - 1.
      monsters.push_back(&unit);
    }
    for (int k = 1; k <= art::kWarriorKinds; ++k) {
      GameObject& unit = s.create("warrior_" + std::to_string(k));
      unit.transform().local_position = warrior_spot(k);
      unit.transform().set_euler_angles({0, 180, 0});
      art::build_warrior(unit, k);
      warriors.push_back(&unit);
    }
  }

  // Mean colour of the unit's pixels (those that are not background) in a box around its spot.
  Vec3 mean_colour(const testing::Picture& p, Vec3 spot, float height) const {
    // One corner is at the feet on the left, the other at the top on the right. Screen y grows
    // downwards, so the loop runs from b.y to a.y. The box is 2.2 wide, just under the 2.3 between
    // neighbours.
    const Vec3 a = camera->world_to_screen_point(spot + Vec3(-1.1f, 0, 0));
    const Vec3 b = camera->world_to_screen_point(spot + Vec3(1.1f, height, 0));
    Vec3 sum{0.0f};
    int n = 0;
    for (int y = static_cast<int>(b.y); y < static_cast<int>(a.y); ++y)
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
        const Vec3 c = p.at(x, y);
        if (glm::length(c - kBackground) < 0.08f) continue;
        sum += c;
        ++n;
      }
    // A negative colour can't come from real pixels, so it marks a unit of which nothing was
    // found.
    return n ? sum / static_cast<float>(n) : Vec3(-1.0f);
  }

  Engine engine;
  testing::OffscreenRenderer view{engine, 1080, 960};
  Camera* camera = nullptr;
  std::vector<GameObject*> monsters, warriors;
};

TEST_F(UnitGalleryTest, EveryKindIsDrawnAndLooksItsOwn) {
  const testing::Picture p = view.capture("unit_gallery");
  std::vector<Vec3> looks;
  // Monsters go in first and warriors after them, so index i in a failure message is monster i +
  // 1, or a warrior once the monsters are used up.
  for (int k = 1; k <= art::kMonsterKinds; ++k) looks.push_back(mean_colour(p, monster_spot(k), art::monster_height(k)));
  for (int k = 1; k <= art::kWarriorKinds; ++k) looks.push_back(mean_colour(p, warrior_spot(k), art::warrior_height(k)));
  for (std::size_t i = 0; i < looks.size(); ++i) {
    EXPECT_GE(looks[i].r, 0.0f) << "unit " << i << " is not drawn";
    // Each pair is compared once; nineteen units make 171 pairs.
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_GT(glm::length(looks[i] - looks[j]), 0.03f) << "units " << j << " and " << i << " look alike";
  }
}

TEST(UnitModelsTest, GrowWithTheirKind) {
  for (int k = 2; k <= art::kMonsterKinds; ++k) {
    EXPECT_GT(art::monster_height(k), art::monster_height(k - 1)) << "monster " << k;
    // Later kinds may have as many parts as the first but not fewer; only the height has to grow
    // at every step.
    EXPECT_GE(art::monster_model(k).parts.size(), art::monster_model(1).parts.size());
  }
  for (int k = 2; k <= art::kWarriorKinds; ++k) EXPECT_GT(art::warrior_height(k), art::warrior_height(k - 1)) << "warrior " << k;
  EXPECT_LT(art::monster_height(art::kMonsterKinds), 2.4f) << "the biggest unit still fits its cell";
  EXPECT_LT(art::warrior_height(art::kWarriorKinds), 2.4f);
}

// Each state moves some joint of every kind at least this far (world units) from the idle pose:
// "idle" only breathes, the others move whole limbs or the whole body.
struct StateMove {
  const char* state;
  float min_move;
};
class UnitAnimationTest : public ::testing::TestWithParam<StateMove> {};

// Walks the object tree with a stack and takes a point 0.3 along each joint's own up axis instead
// of its origin. A joint that only turns in place keeps its origin, but this point moves: a
// quarter turn about x or z shifts it by about 0.42. The order depends only on the tree, so the
// same index means the same joint in two calls as long as no child is added or removed.
std::vector<Vec3> joint_positions(GameObject& root) {
  std::vector<Vec3> out;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    out.push_back(o->transform().position() + o->transform().rotation() * Vec3(0, 0.3f, 0));
    for (GameObject* c : o->children()) stack.push_back(c);
  }
  return out;
}

TEST_P(UnitAnimationTest, StateMovesTheModel) {
  Engine engine;
  SceneManager::register_scene(0, "animated", [](Scene& s) {
    for (int k = 1; k <= art::kMonsterKinds; ++k) {
      GameObject& u = s.create("monster_" + std::to_string(k));
      art::build_monster(u, k);
      u.add<Animator>().controller = art::monster_controller(k);
    }
    for (int k = 1; k <= art::kWarriorKinds; ++k) {
      GameObject& u = s.create("warrior_" + std::to_string(k));
      art::build_warrior(u, k);
      u.add<Animator>().controller = art::warrior_controller(k);
    }
  });
  engine.load_scene_now(0);
  engine.frame();
  std::vector<Animator*> animators;
  for (Component* c : detail::all_components())
    if (auto* a = dynamic_cast<Animator*>(c)) animators.push_back(a);
  // The animators are gathered from a list of all components, so the count confirms that there is
  // exactly one for each unit built here.
  ASSERT_EQ(animators.size(), static_cast<std::size_t>(art::kMonsterKinds + art::kWarriorKinds));

  for (Animator* a : animators) {
    a->play("idle");
    // A step of zero time applies the first idle pose without moving on, which gives a fixed pose
    // to measure from.
    a->advance(0.0f);
    const std::vector<Vec3> rest = joint_positions(a->object());
    a->play(GetParam().state);
    float moved = 0.0f;
    for (int step = 0; step < 12; ++step) {
      a->advance(0.05f);
      const std::vector<Vec3> now = joint_positions(a->object());
      // Twelve steps of 0.05 cover 0.6 seconds. The largest distance at any step is kept, so a
      // limb that swings out and returns still counts.
      for (std::size_t i = 0; i < now.size(); ++i) moved = std::max(moved, glm::distance(now[i], rest[i]));
    }
    EXPECT_GT(moved, GetParam().min_move) << a->object().name << " does not visibly move in " << GetParam().state;
  }
}

// The state also becomes the test's name, so it must be unique and made of characters GoogleTest
// accepts there.
INSTANTIATE_TEST_SUITE_P(States, UnitAnimationTest,
                         ::testing::Values(StateMove{"idle", 0.03f}, StateMove{"run", 0.15f}, StateMove{"hit", 0.15f},
                                           StateMove{"die", 0.4f}, StateMove{"win", 0.3f}),
                         [](const auto& info) { return std::string(info.param.state); });

}  // namespace
}  // namespace mf
