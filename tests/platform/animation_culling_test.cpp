// Frames nobody draws: an animator still takes its transitions and fires its events on time but
// leaves its parts alone, and whatever comes to look (a renderer, a dump, update_picture) finds
// them exactly as a run that drew every frame left them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "tests/support/onlooker.h"

namespace mf {
namespace {

using test::Onlooker;

struct EventLog : Component {
  std::vector<std::int64_t> frames;
  void awake() override {
    expose("step", [this] { frames.push_back(Time::frame_count()); });
  }
};

AnimationTrack track(std::string path, TrackProperty property, std::vector<Keyframe> keys) {
  return {std::move(path), property, Interpolation::Smooth, std::move(keys)};
}

AnimatorState state(std::string name, float length, std::vector<AnimationTrack> tracks, bool loop = true) {
  AnimatorState s;
  s.name = name;
  s.clip = {std::move(name), length, loop, {{0.25f * length, "step"}}, std::move(tracks)};
  return s;
}

// Two layers over a body and an arm: "walk" and "swing" on the base, "wave" on a half layer.
std::shared_ptr<const AnimatorController> controller() {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{.name = "go", .type = AnimatorParameterType::Trigger}};
  AnimatorLayer base;
  base.name = "Base";
  base.states = {state("walk", 0.7f, {track("Body", TrackProperty::LocalPosition, {{0, Vec3(0)}, {0.35f, {0, 0.3f, 0.1f}}, {0.7f, Vec3(0)}}),
                                      track("Body/Arm", TrackProperty::LocalRotation, {{0, Vec3(0)}, {0.7f, {40, 10, 0}}})}),
                 state("swing", 0.5f, {track("Body/Arm", TrackProperty::LocalRotation, {{0, {-30, 0, 5}}, {0.5f, {60, 0, 0}}}),
                                       track("Body", TrackProperty::LocalScale, {{0, Vec3(1)}, {0.5f, {1.2f, 0.9f, 1}}})},
                       false)};
  base.transitions = {{.from = "walk", .to = "swing", .conditions = {{"go", ConditionMode::IsTrue, 0}}, .duration = 0.2f}};
  AnimatorLayer top;
  top.name = "Top";
  top.weight = 0.5f;
  top.states = {state("wave", 0.4f, {track("Body/Arm", TrackProperty::LocalPosition, {{0, Vec3(0)}, {0.4f, {0, 0, 0.5f}}})})};
  c->layers = {std::move(base), std::move(top)};
  return c;
}

// What a run leaves: the parts' local transforms and the frames the events fired on.
struct Outcome {
  std::vector<float> parts;
  std::vector<std::int64_t> events;
};

// One run of `script` (calls made between frames) on an engine that draws every frame or none;
// a culled run is looked at once at the end, by `look`.
Outcome run(bool drawn, const std::function<void(Animator&, Engine&, int frame)>& script,
            const std::function<void(Engine&)>& look = [](Engine& e) { e.update_picture(); }) {
  Engine engine;
  if (drawn) engine.set_renderer(std::make_unique<Onlooker>());
  SceneManager::register_scene(0, "culling", [](Scene&) {});
  engine.load_scene_now(0);
  GameObject& unit = SceneManager::active().create("Unit");
  GameObject& body = SceneManager::active().create("Body", &unit);
  GameObject& arm = SceneManager::active().create("Arm", &body);
  arm.transform().local_position = {0.3f, 1, 0};
  auto& log = unit.add<EventLog>();
  auto& animator = unit.add<Animator>();
  animator.controller = controller();
  // The script runs before each of 90 frames and once more after the last.
  for (int f = 0; f <= 90; ++f) {
    script(animator, engine, f);
    if (f < 90) engine.frame();
  }
  if (!drawn) look(engine);
  Outcome out;
  for (const GameObject* part : {&body, &arm}) {
    const Transform& t = part->transform();
    for (float v : {t.local_position.x, t.local_position.y, t.local_position.z, t.local_rotation.w, t.local_rotation.x,
                    t.local_rotation.y, t.local_rotation.z, t.local_scale.x, t.local_scale.y})
      out.parts.push_back(v);
  }
  out.events = log.frames;
  return out;
}

struct ScriptCase {
  const char* name;
  std::function<void(Animator&, Engine&, int)> script;
};

class AnimatorCulling : public ::testing::TestWithParam<ScriptCase> {};

// Bit for bit: a late pose is the same arithmetic on the same state.
TEST_P(AnimatorCulling, EventsKeepTheirFramesAndALatePoseIsTheDrawnOne) {
  const Outcome drawn = run(true, GetParam().script);
  const Outcome culled = run(false, GetParam().script);
  EXPECT_EQ(culled.events, drawn.events);
  EXPECT_FALSE(drawn.events.empty());
  EXPECT_EQ(culled.parts, drawn.parts);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, AnimatorCulling,
    ::testing::Values(
        ScriptCase{"Plays", [](Animator&, Engine&, int) {}},
        ScriptCase{"CrossFadesMidWay", [](Animator& a, Engine&, int f) { if (f == 40) a.set_trigger("go"); }},
        // A state or weight set between frames shows on the parts only at the next frame.
        ScriptCase{"PlayLastThingBeforeLooking", [](Animator& a, Engine&, int f) { if (f == 90) a.play("swing", 0, 0.5f); }},
        ScriptCase{"WeightChangedLast", [](Animator& a, Engine&, int f) { if (f == 90) a.set_layer_weight(1, 1.0f); }},
        // Disabled, the parts keep the pose of its last frame however its state changes after.
        ScriptCase{"DisabledThenPlayed",
                   [](Animator& a, Engine&, int f) {
                     if (f == 50) a.set_enabled(false);
                     if (f == 60) a.play("swing");
                   }},
        // A new controller's rest pose is read from the parts, which must show the old pose then.
        ScriptCase{"ControllerSwapped",
                   [](Animator& a, Engine&, int f) {
                     if (f == 45) a.controller = controller();
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

struct LookCase {
  const char* name;
  std::function<void(Engine&)> look;
};

class AnimatorCullingLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(AnimatorCullingLook, WhateverComesToLookSeesTheCurrentPose) {
  auto plays = [](Animator&, Engine&, int) {};
  const Outcome drawn = run(true, plays);
  const Outcome unlooked = run(false, plays, [](Engine&) {});
  ASSERT_NE(unlooked.parts, drawn.parts);  // culled indeed: the parts stayed behind
  EXPECT_EQ(run(false, plays, GetParam().look).parts, drawn.parts);
}

INSTANTIATE_TEST_SUITE_P(Looks, AnimatorCullingLook,
                         ::testing::Values(LookCase{"RendererAttached", [](Engine& e) { e.set_renderer(std::make_unique<Onlooker>()); }},
                                           LookCase{"Dump", [](Engine&) { (void)Automation::dump(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatorCullingRule, AnAnimatorThatGameplayReadsKeepsPosingUnseen) {
  auto keeps = [](Animator& a, Engine&, int f) { if (f == 0) a.always_pose = true; };
  EXPECT_EQ(run(false, keeps, [](Engine&) {}).parts, run(true, keeps).parts);
}

TEST(AnimatorCullingRule, PictureHooksRunAtEachLookUntilRemoved) {
  Engine engine;
  EXPECT_FALSE(engine.picture_wanted());
  int runs = 0;
  const Engine::PictureHookId hook = engine.add_picture_hook([&] { ++runs; });
  engine.update_picture();
  engine.remove_picture_hook(hook);
  engine.update_picture();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace mf
