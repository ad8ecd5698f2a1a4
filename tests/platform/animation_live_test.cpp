// Which animators a frame advances: every shown, enabled one, in creation order, among many that
// are hidden, disabled, destroyed or new, and as events of one show and hide others mid-frame.
// And how far: a layer with nothing to check moves its time exactly as one that checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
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
  AnimatorLayer base;
  base.name = "Base";
  base.states = {s};
  auto c = std::make_shared<AnimatorController>();
  c->layers = {base};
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

// A layer with transitions or events takes the long way every frame; one with neither moves only
// its time. The same plays on both must leave the same time and pose, to the bit.
struct QuietCase {
  const char* name;
  float state_speed;
  bool loop;
  std::function<void(Animator&, int frame)> script;  // called before each frame
};

class AnimatorQuietLayer : public ::testing::TestWithParam<QuietCase> {
 protected:
  AnimatorQuietLayer() {
    SceneManager::register_scene(0, "quiet", [](Scene&) {});
    engine.load_scene_now(0);
  }
  // Two states over a part; `checked` adds a transition that never holds, so every frame checks.
  static std::shared_ptr<const AnimatorController> controller(const QuietCase& c, bool checked) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->parameters = {{.name = "rate", .type = AnimatorParameterType::Float, .default_value = 1},
                        {.name = "never", .type = AnimatorParameterType::Bool}};
    AnimationTrack sway{"Part", TrackProperty::LocalPosition, Interpolation::Smooth,
                        {{0, Vec3(0)}, {0.35f, {1, 0.5f, 0}}, {0.7f, Vec3(0)}}};
    AnimatorState a;
    a.name = "a";
    a.clip = {"a", 0.7f, c.loop, {}, {sway}};
    a.speed = c.state_speed;
    a.speed_parameter = "rate";
    AnimatorState b;
    b.name = "b";
    b.clip = {"b", 0.3f, true, {}, {sway}};
    b.speed = 1.5f;
    AnimatorLayer base;
    base.name = "Base";
    base.states = {a, b};
    if (checked) {
      AnimatorTransition never;
      never.from = "a";
      never.to = "b";
      never.conditions = {{"never", ConditionMode::IsTrue, 0}};
      base.transitions = {never};
    }
    ctrl->layers = {base};
    return ctrl;
  }
  Animator& make(bool checked) {
    GameObject& unit = SceneManager::active().create("Unit");
    parts.push_back(&SceneManager::active().create("Part", &unit));
    Animator& a = unit.add<Animator>();
    a.controller = controller(GetParam(), checked);
    return a;
  }
  static EngineConfig drawn() {
    EngineConfig config;
    config.keep_picture = true;  // the parts are posed every frame, as the test reads them
    return config;
  }
  Engine engine{drawn()};
  std::vector<GameObject*> parts;
};

std::uint32_t bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

TEST_P(AnimatorQuietLayer, MovesItsTimeAsALayerThatChecks) {
  Animator& quiet = make(false);
  Animator& checked = make(true);
  for (int frame = 0; frame < 90; ++frame) {
    GetParam().script(quiet, frame);
    GetParam().script(checked, frame);
    engine.frame();
    ASSERT_EQ(quiet.current_state(), checked.current_state()) << "frame " << frame;
    ASSERT_EQ(bits(quiet.normalized_time()), bits(checked.normalized_time())) << "frame " << frame;
    ASSERT_EQ(bits(parts[0]->transform().local_position.x), bits(parts[1]->transform().local_position.x))
        << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Plays, AnimatorQuietLayer,
    ::testing::Values(
        QuietCase{"Looping", 1, true, [](Animator&, int) {}},
        QuietCase{"HeldAtItsEnd", 1.3f, false, [](Animator&, int) {}},
        QuietCase{"Backwards", -0.8f, true, [](Animator&, int) {}},
        QuietCase{"AnimatorSpeedChanges", 1, true, [](Animator& a, int f) { a.speed = 0.5f + 0.1f * static_cast<float>(f % 7); }},
        QuietCase{"SpeedParameterChanges", 1, true,
                  [](Animator& a, int f) { a.set_float("rate", f % 20 < 10 ? 2.5f : -0.3f); }},
        QuietCase{"PlayedAgainAndCrossFaded", 1, true,
                  [](Animator& a, int f) {
                    if (f == 20) a.play("b", 0, 0.4f);
                    if (f == 40) a.cross_fade("a", 0.25f);
                    if (f == 70) a.play("a");
                  }}),
    [](const ::testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf
