// Which animators a frame advances: every shown, enabled one, in creation order, among many that
// are hidden, disabled, destroyed or new, and as events of one show and hide others mid-frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace mf {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kLength = 100;  // seconds: no loop comes round while a test runs

std::shared_ptr<const AnimatorController> ticking(std::vector<AnimationEvent> events = {}) {
  AnimatorState s;
  s.name = "tick";
  s.clip = {"tick", kLength, true, std::move(events), {}};
  auto c = std::make_shared<AnimatorController>();
  c->layers = {{.name = "Base", .states = {s}}};
  return c;
}

double played(const Animator& a) { return static_cast<double>(a.normalized_time()) * kLength; }

class AnimatorLiveTest : public ::testing::Test {
 protected:
  AnimatorLiveTest() {
    SceneManager::register_scene(0, "live", [](Scene&) {});
    engine.load_scene_now(0);
  }
  Scene& scene() { return SceneManager::active(); }
  Engine engine;
};

// A model of what each animator should have played, checked after every frame while three
// groups of animators (spanning several 64-slot words) are hidden and shown by their parent,
// disabled and enabled one by one, destroyed (so the slots close up) and joined by new ones.
TEST_F(AnimatorLiveTest, EveryShownEnabledAnimatorAdvancesAndNoOther) {
  struct Unit {
    Animator* animator;
    int group;
    double expected = 0;
  };
  std::vector<GameObject*> groups;
  for (int g = 0; g < 3; ++g) groups.push_back(&scene().create("group" + std::to_string(g)));
  std::vector<Unit> units;
  auto add_unit = [&](int group) {
    GameObject& o = scene().create("unit", groups[static_cast<std::size_t>(group)]);
    Animator& a = o.add<Animator>();
    a.controller = ticking();
    units.push_back({&a, group});
  };
  for (int i = 0; i < 150; ++i) add_unit(i % 3);
  auto shown = [&](const Unit& u) { return u.animator->active_and_enabled(); };

  std::uint32_t seed = 12345;
  auto next = [&](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (int frame = 0; frame < 40; ++frame) {
    switch (frame % 5) {
      case 0: {  // a group hides or shows
        GameObject& g = *groups[next(3)];
        g.set_active(!g.active_self());
        break;
      }
      case 1:  // a few animators are switched off or on
        for (int k = 0; k < 7; ++k) {
          Animator& a = *units[next(static_cast<std::uint32_t>(units.size()))].animator;
          a.set_enabled(!a.enabled());
        }
        break;
      case 2:  // a few go for good
        for (int k = 0; k < 5 && units.size() > 10; ++k) {
          const std::size_t i = next(static_cast<std::uint32_t>(units.size()));
          destroy_immediate(units[i].animator->object());
          units.erase(units.begin() + static_cast<std::ptrdiff_t>(i));
        }
        break;
      case 3:  // newcomers, some under a hidden parent
        for (int k = 0; k < 4; ++k) add_unit(static_cast<int>(next(3)));
        break;
      default:
        break;
    }
    for (Unit& u : units)
      if (shown(u)) u.expected += kFrame;
    engine.frame();
    for (const Unit& u : units)
      ASSERT_NEAR(played(*u.animator), u.expected, 1e-5) << "frame " << frame << ", group " << u.group;
  }
}

// Shows or hides the objects it names when its animator's event fires.
struct Switcher : Component {
  std::vector<std::pair<GameObject*, bool>> switches;
  void awake() override {
    expose("switch", [this] {
      for (auto& [o, on] : switches) o->set_active(on);
    });
  }
};

// An event shows an animator further on in the same frame and hides another: the first plays
// that frame, the second does not; one hidden after its turn has already played.
TEST_F(AnimatorLiveTest, AnEventShowingOrHidingLaterAnimatorsCountsInThatFrame) {
  auto make = [&](const char* name, std::vector<AnimationEvent> events = {}) {
    GameObject& o = scene().create(name);
    Animator& a = o.add<Animator>();
    a.controller = ticking(std::move(events));
    return &a;
  };
  Animator* before = make("before");
  Animator* firing = make("firing", {{0.005f, "switch"}});
  std::vector<Animator*> fillers;  // the later ones sit in other 64-slot words
  for (int i = 0; i < 70; ++i) fillers.push_back(make("filler"));
  Animator* shown_later = make("shown later");
  for (int i = 0; i < 70; ++i) fillers.push_back(make("filler"));
  Animator* hidden_later = make("hidden later");
  shown_later->object().set_active(false);
  auto& switcher = firing->object().add<Switcher>();
  switcher.switches = {{&shown_later->object(), true}, {&hidden_later->object(), false}, {&before->object(), false}};

  engine.frame();
  EXPECT_NEAR(played(*before), kFrame, 1e-6) << "its turn came before the event";
  EXPECT_NEAR(played(*shown_later), kFrame, 1e-6);
  EXPECT_NEAR(played(*hidden_later), 0, 1e-9);
  for (Animator* f : fillers) EXPECT_NEAR(played(*f), kFrame, 1e-6);
  engine.frame();
  EXPECT_NEAR(played(*before), kFrame, 1e-6);
  EXPECT_NEAR(played(*shown_later), 2 * kFrame, 1e-6);
}

}  // namespace
}  // namespace mf
