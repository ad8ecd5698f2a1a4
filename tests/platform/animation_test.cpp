// The animation controller on a real engine: states per layer with their clips' length and
// loop flag, parameters and the transitions they drive, layer weights, and events at points of
// a clip that call named operations of the object's components.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace mf {
namespace {

// The tests turn seconds into frame counts with this, so it has to match the engine's step of 1/60
// s per frame. The expected frame numbers and one-frame positions below rest on it too.
constexpr int kFramesPerSecond = 60;

// Receives the operations the warriors' "hit" clip calls, with the frame of each call.
struct ArrowLog : Component {
  // Both lists grow together, one entry per call, so entry i of one belongs to entry i of the
  // other. frames_of relies on that pairing.
  std::vector<std::string> calls;
  std::vector<std::int64_t> frames;
  void awake() override {
    // Each closure carries its own copy of the operation's name, so one lambda body serves all
    // three and still records which of them was called.
    for (const char* op : {"active_arrow", "fight_arrow", "Play_Sound_VFX"})
      expose(op, [this, name = std::string(op)] {
        calls.push_back(name);
        frames.push_back(Time::frame_count());
      });
  }
  int count(const std::string& op) const { return static_cast<int>(std::count(calls.begin(), calls.end(), op)); }
  // Walks the calls and picks the frame at the same index, so the result is in the order the calls
  // came.
  std::vector<std::int64_t> frames_of(const std::string& op) const {
    std::vector<std::int64_t> out;
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (calls[i] == op) out.push_back(frames[i]);
    return out;
  }
};

// A track that moves `path` along x by one unit per second of clip time: the target's x shows
// which point of the clip was sampled.
AnimationTrack clock_track(std::string path, float length) {
  // The second key has `length` both as its time and as its x, so the slope is 1 whatever the
  // clip's length: a 2 s clip sampled at 0.5 s puts the target at x = 0.5.
  return {std::move(path), TrackProperty::LocalPosition, Interpolation::Linear, {{0, Vec3(0)}, {length, Vec3(length, 0, 0)}}};
}

// A track holding one value all along.
AnimationTrack hold(std::string path, TrackProperty property, Vec3 value) {
  // One key at time 0 is enough, as the value holds past the last key. That makes the expected
  // blends of the fade and layer tests independent of the clip time.
  return {std::move(path), property, Interpolation::Linear, {{0, value}}};
}

// Event times are seconds from the clip's start, not fractions of its length, so a longer clip
// keeps its events at the same moments and only repeats them less often.
AnimationClip clip(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {},
                   std::vector<AnimationTrack> tracks = {}) {
  // The fields are filled by position, so this line and the struct's declaration have to keep the
  // same order.
  return {std::move(name), length, loop, std::move(events), std::move(tracks)};
}

// Only the name and the clip are set. Whatever else a state has keeps its default until a test
// changes it on the result, as the rate-of-fire test does with speed_parameter.
AnimatorState state(std::string name, AnimationClip c) {
  AnimatorState s;
  s.name = std::move(name);
  s.clip = std::move(c);
  return s;
}

// default_state is left unset, so the layer starts in the first state of the list. The default
// weight of 1 makes an upper layer fully replace what lies below it on the properties it animates.
AnimatorLayer layer(std::string name, std::vector<AnimatorState> states, float weight = 1) {
  AnimatorLayer l;
  l.name = std::move(name);
  l.states = std::move(states);
  l.weight = weight;
  return l;
}

// Transitions are not taken here: tests add them afterwards through layers[0], before the
// controller is handed to animate.
AnimatorController one_layer(std::vector<AnimatorState> states, std::vector<AnimatorParameter> parameters = {}) {
  AnimatorController c;
  c.parameters = std::move(parameters);
  c.layers = {layer("Base", std::move(states))};
  return c;
}

// With a condition and the default exit_time, the transition can be taken on the next frame once
// the condition holds. With no condition it waits for the end of the clip, which is how the
// trigger test gets from "hit" back to "idle".
AnimatorTransition transition(std::string from, std::string to, std::vector<TransitionCondition> conditions = {}) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  return t;
}

// Builds a small tree, Warrior > Body > Arm, in an otherwise empty scene, with an ArrowLog on the
// Warrior to catch events. Each test adds its animator to the Warrior, so the track paths are
// "Body" and "Body/Arm", and "" is the Warrior itself. The pointers do not own their objects: the
// scene does, and a test that destroys one must not use its pointer afterwards.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    // The scene has to be registered before it is loaded by its index. Its builder does nothing,
    // so the objects created below are the only ones the tests deal with.
    SceneManager::register_scene(0, "animation", [](Scene&) {});
    engine.load_scene_now(0);
    unit = &scene().create("Warrior");
    body = &scene().create("Body", unit);
    arm = &scene().create("Arm", body);
    // A rest position away from zero lets the layer tests tell an untouched Arm (x = 1) from one
    // that was blended from the origin.
    arm->transform().local_position = {1, 1, 1};
    log = &unit->add<ArrowLog>();
  }

  Scene& scene() { return SceneManager::active(); }

  // The controller is taken by value and then frozen behind a pointer to const, so a test must
  // finish its states, parameters and transitions before this call. Changing its own copy later
  // has no effect on the animator.
  Animator& animate(AnimatorController controller) {
    auto& a = unit->add<Animator>();
    a.controller = std::make_shared<const AnimatorController>(std::move(controller));
    return a;
  }

  // One layer of looping one-second states, no transitions.
  static AnimatorController states(std::vector<std::string> names) {
    std::vector<AnimatorState> list;
    // With a length of 1 s, normalized_time reads directly as seconds played: half a second of
    // frames gives 0.5.
    for (auto& n : names) list.push_back(state(n, clip(n, 1, true)));
    return one_layer(std::move(list));
  }

  // Plays `track` in a looping one-second clip, advances the animator by a list of steps (at keys,
  // between them, backwards and across the loop's seam) and hands `check` the clip time after each.
  void play_looping(const AnimationTrack& track, const std::function<void(float clip_t)>& check) {
    auto& animator = animate(one_layer({state("play", clip("play", 1, true, {}, {track}))}));
    animator.play("play");
    // The total is kept in double and narrowed to float only when handed to `check`. The curve
    // test compares without a tolerance, so rounding errors piling up here could fail it.
    double t = 0;
    // The totals are 0, 0.013, 0.113, 0.313, 0.483, 0.813, 0.863, 1.263, 1.193, 0.893, 1.793 and
    // 2.403. The seam at 1 is thus crossed forwards, then backwards by the -0.3 step, then
    // forwards again, and the last step crosses the one at 2. The opening step of 0 checks the
    // pose at the very start.
    for (float dt : {0.0f, 0.013f, 0.1f, 0.2f, 0.17f, 0.33f, 0.05f, 0.4f, -0.07f, -0.3f, 0.9f, 0.61f}) {
      animator.advance(dt);
      t += dt;
      // fmod keeps the sign of its first argument, so a total below zero would give a negative
      // remainder: -0.3 has to become 0.7. The steps above stay at or over zero, and the
      // correction lets the list be changed to go below it.
      double clip_t = std::fmod(t, 1.0);
      if (clip_t < 0) clip_t += 1.0;
      check(static_cast<float>(clip_t));
    }
    // destroy takes effect only at the end of a frame, hence the frame that follows. Callers play
    // several tracks in turn on the same Warrior, and a leftover animator would go on posing the
    // same Arm.
    destroy(animator);
    engine.frame();
  }

  // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole number
  // does not lose one. For example, 0.51 s is 30.6 frames and runs 31. This rounding suits
  // durations of zero or more only.
  void run_seconds(float seconds) { engine.run_frames(static_cast<int>(seconds * kFramesPerSecond + 0.5f)); }
  float body_x() const { return body->transform().local_position.x; }

  // The tests read the parts between frames, as a drawn frame would.
  Engine engine{EngineConfig{.keep_picture = true}};
  GameObject* unit = nullptr;
  GameObject* body = nullptr;
  GameObject* arm = nullptr;
  ArrowLog* log = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Rotation tracks

// Every kind of rotation key span gives the rotation of its Euler value: turns about one angle
// (x, y or z, past 360 too), several angles at once, a span that holds still, smooth and
// linear, sampled forwards, backwards and across the loop's seam.
TEST_F(AnimatorTest, RotationTracksTurnAsTheirEulerAnglesSay) {
  struct Case {
    const char* name;
    Interpolation interpolation;
    std::vector<Keyframe> keys;
  };
  // In the spin, the keys at y = 0 and y = 360 are the same orientation. Blending their
  // quaternions would stand still, while blending the angles gives y = 180 at 0.4 s, and that is
  // what the check asks for. The other lists vary x alone, z alone, several angles at once, and a
  // span whose two keys are equal.
  const std::vector<Case> cases = {
      {"x swing", Interpolation::Smooth, {{0, {30, 20, 10}}, {0.5f, {-40, 20, 10}}, {1, {30, 20, 10}}}},
      {"y spin past 360", Interpolation::Linear, {{0, {10, 0, 25}}, {0.8f, {10, 360, 25}}, {1, {10, 400, 25}}}},
      {"z sway", Interpolation::Smooth, {{0, {12, -30, 0}}, {0.5f, {12, -30, 70}}, {1, {12, -30, 0}}}},
      {"several angles", Interpolation::Smooth, {{0, {0, 0, 0}}, {0.25f, {0, 35, -20}}, {0.5f, {90, 0, 45}}, {1, {0, 0, 0}}}},
      {"a still span between turns", Interpolation::Smooth,
       {{0, {0, 0, 0}}, {0.3f, {0, 90, 0}}, {0.6f, {0, 90, 0}}, {1, {0, 0, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimationTrack track{"Body/Arm", TrackProperty::LocalRotation, c.interpolation, c.keys};
    play_looping(track, [&](float clip_t) {
      // The reference takes the plain route: sample the Euler angles first, then convert them to a
      // quaternion.
      const Quat want = quat_from_euler(sample_track(track, clip_t));
      Quat got = arm->transform().local_rotation;
      // q and -q turn an object alike but differ in every component. A negative dot product means
      // the two have opposite signs, so one is flipped before they are compared component by
      // component.
      if (glm::dot(want, got) < 0) got = -got;  // the same rotation
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 2e-6f) << "at " << clip_t;
    });
  }
}

// A smooth position or scale track plays exactly the values of its curve (the animator keeps
// each key's slope), at keys, between them, backwards and across the loop's seam.
TEST_F(AnimatorTest, SmoothTracksPlayTheirCurveExactly) {
  // The gaps between keys differ (0.2, 0.25, 0.25, 0.3) and the values change direction at the
  // inner keys, so a slope worked out from the wrong neighbour or gap would show. The first and
  // last keys are equal, which keeps the curve from jumping at the seam.
  const std::vector<Keyframe> keys = {{0, {0, 0, 0}}, {0.2f, {1, -2, 0.5f}}, {0.45f, {-3, 4, 2}},
                                      {0.7f, {2.5f, 0.25f, -1}}, {1, {0, 0, 0}}};
  for (TrackProperty property : {TrackProperty::LocalPosition, TrackProperty::LocalScale}) {
    AnimationTrack track{"Body/Arm", property, Interpolation::Smooth, keys};
    play_looping(track, [&](float clip_t) {
      const Transform& arm_transform = arm->transform();
      // This is an exact comparison, unlike the one for rotations: any shortcut the animator takes
      // must give the same floats as sample_track.
      EXPECT_EQ(property == TrackProperty::LocalPosition ? arm_transform.local_position : arm_transform.local_scale,
                sample_track(track, clip_t))
          << "at " << clip_t;
    });
  }
}

// ---------------------------------------------------------------------------------------------
// States and clips

struct ClipCase {
  const char* name;
  float length;
  bool loop;
  // Time run on the engine, which may go past the clip's length.
  float seconds;
  float sampled_time;  // where in the clip the pose comes from
};

class AnimatorClip : public AnimatorTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(AnimatorClip, PlaysItsLengthAndLoopsOrHoldsItsLastPose) {
  const ClipCase& c = GetParam();
  // The clock track makes Body's x the sampled clip time, so body_x() below can be compared with
  // it directly.
  Animator& animator = animate(one_layer({state("run", clip("run", c.length, c.loop, {}, {clock_track("Body", c.length)}))}));
  run_seconds(c.seconds);
  EXPECT_EQ(animator.current_state(), "run");
  EXPECT_NEAR(body_x(), c.sampled_time, 1e-3f);
  // normalized_time is not wrapped or held: 2.5 s of a 2 s clip reads 1.25 whether it loops (pose
  // from 0.5 s) or plays once (pose still from 2 s).
  EXPECT_NEAR(animator.normalized_time(), c.seconds / c.length, 1e-3f);
}

// The short clip runs 1.25 / 0.5 = 2.5 loops and so stands 0.25 s in. The case names become part
// of the test names, so gtest takes only letters, digits and underscores in them and no two alike.
INSTANTIATE_TEST_SUITE_P(, AnimatorClip,
                         ::testing::Values(ClipCase{"HalfWayThroughTheFirstLoop", 2, true, 1, 1},
                                           ClipCase{"LoopsBackToTheStart", 2, true, 2.5f, 0.5f},
                                           ClipCase{"ShortClipLoopsManyTimes", 0.5f, true, 1.25f, 0.25f},
                                           ClipCase{"OnceHoldsItsLastPose", 2, false, 2.5f, 2},
                                           ClipCase{"OnceBeforeItsEnd", 2, false, 1.5f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, EachLayerPlaysItsOwnStateAndPlayRestarts) {
  AnimatorController c = states({"idle", "run"});
  c.layers.push_back(layer("Upper", {state("aim", clip("aim", 1, true)), state("shoot", clip("shoot", 1, true))}));
  c.layers.back().default_state = "shoot";
  Animator& animator = animate(c);
  engine.frame();
  EXPECT_EQ(animator.layer_count(), 2);
  EXPECT_EQ(animator.layer_index("Upper"), 1);
  EXPECT_EQ(animator.current_state(0), "idle") << "the first state by default";
  EXPECT_EQ(animator.current_state(1), "shoot") << "the layer's default state";

  animator.play("run");
  animator.play("aim", -1);  // found on the upper layer
  // play takes effect at once: the state and its time read back before another frame has run.
  EXPECT_EQ(animator.current_state(0), "run");
  EXPECT_EQ(animator.current_state(1), "aim");

  run_seconds(0.5f);
  animator.play("run");  // the same state starts over
  EXPECT_NEAR(animator.normalized_time(0), 0.0f, 1e-6f);
  EXPECT_NEAR(animator.normalized_time(1), 0.5f, 1e-3f) << "the other layer runs on";
  // The third argument is the normalized time to start from, here three quarters through the clip.
  animator.play("run", 0, 0.75f);
  EXPECT_NEAR(animator.normalized_time(0), 0.75f, 1e-6f);
  EXPECT_TRUE(animator.has_state("aim"));
  EXPECT_FALSE(animator.has_state("fly"));
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndChangeNothing) {
  AnimatorController c = states({"idle", "run"});
  c.parameters = {{"grounded", AnimatorParameterType::Bool, 1}};
  Animator& animator = animate(c);
  engine.frame();
  // Collects the lines logged from here on. It is emptied before each case so that a warning is
  // matched only with the call that caused it.
  Debug::Capture captured;
  struct Case {
    std::function<void()> act;
    const char* warning;
  } cases[] = {
      {[&] { animator.play("fly"); }, "warning: animator on 'Warrior': no state 'fly' on layer 0"},
      {[&] { animator.play("idle", 3); }, "warning: animator on 'Warrior': no layer 3"},
      {[&] { animator.set_float("grounded", 2); }, "warning: animator on 'Warrior': parameter 'grounded' is a bool, not a float"},
      {[&] { animator.set_bool("speed", true); }, "warning: animator on 'Warrior': no parameter 'speed'"},
  };
  for (const Case& each : cases) {
    captured.clear();
    each.act();
    // The whole list is compared, so a second line fails the test just as a missing or reworded
    // one does.
    EXPECT_EQ(captured.lines(), std::vector<std::string>{each.warning});
  }
  EXPECT_EQ(animator.current_state(), "idle");
  EXPECT_TRUE(animator.get_bool("grounded"));
}

// ---------------------------------------------------------------------------------------------
// Parameters and transitions

struct ParameterCase {
  // The parameter and the condition must use the same name. `act` runs between two frames, and the
  // state is read after the second.
  const char* name;
  AnimatorParameter parameter;
  TransitionCondition condition;
  std::function<void(Animator&)> act;
  const char* expected_state;
};

class AnimatorParameterTransition : public AnimatorTest, public ::testing::WithParamInterface<ParameterCase> {};

TEST_P(AnimatorParameterTransition, MovesOnlyWhenItsConditionHolds) {
  const ParameterCase& p = GetParam();
  AnimatorController c = states({"start", "next"});
  c.parameters = {p.parameter};
  c.layers[0].transitions = {transition("start", "next", {p.condition})};
  Animator& animator = animate(c);
  engine.frame();
  // Shows that the parameter's starting value does not satisfy the condition by itself. Without
  // this check, a transition taken on the first frame would look like the effect of `act`.
  ASSERT_EQ(animator.current_state(), "start");
  p.act(animator);
  engine.frame();
  EXPECT_EQ(animator.current_state(), p.expected_state);
}

using T = AnimatorParameterType;
using M = ConditionMode;
// Where a default of zero would already satisfy the condition, the case sets another: 1 for
// BoolCleared and FloatBelow, 2 for IntNotEqual. The two cases around 0.1 pin Greater as strict:
// 0.2 passes and 0.1 itself does not.
INSTANTIATE_TEST_SUITE_P(
    , AnimatorParameterTransition,
    ::testing::Values(
        ParameterCase{"BoolSet", {"fly", T::Bool}, {"fly", M::IsTrue}, [](Animator& a) { a.set_bool("fly", true); }, "next"},
        ParameterCase{"BoolLeftAlone", {"fly", T::Bool}, {"fly", M::IsTrue}, [](Animator&) {}, "start"},
        ParameterCase{"BoolCleared", {"fly", T::Bool, 1}, {"fly", M::IsFalse}, [](Animator& a) { a.set_bool("fly", false); }, "next"},
        ParameterCase{"IntEqual", {"weapon", T::Int}, {"weapon", M::Equals, 2}, [](Animator& a) { a.set_integer("weapon", 2); }, "next"},
        ParameterCase{"IntOther", {"weapon", T::Int}, {"weapon", M::Equals, 2}, [](Animator& a) { a.set_integer("weapon", 3); }, "start"},
        ParameterCase{"IntNotEqual", {"weapon", T::Int, 2}, {"weapon", M::NotEquals, 2}, [](Animator& a) { a.set_integer("weapon", 0); }, "next"},
        ParameterCase{"FloatAbove", {"speed", T::Float}, {"speed", M::Greater, 0.1f}, [](Animator& a) { a.set_float("speed", 0.2f); }, "next"},
        ParameterCase{"FloatAtThresholdIsNotAbove", {"speed", T::Float}, {"speed", M::Greater, 0.1f}, [](Animator& a) { a.set_float("speed", 0.1f); }, "start"},
        ParameterCase{"FloatBelow", {"speed", T::Float, 1}, {"speed", M::Less, 0.5f}, [](Animator& a) { a.set_float("speed", 0.0f); }, "next"},
        ParameterCase{"TriggerSet", {"hit", T::Trigger}, {"hit", M::IsTrue}, [](Animator& a) { a.set_trigger("hit"); }, "next"},
        ParameterCase{"TriggerReset", {"hit", T::Trigger}, {"hit", M::IsTrue}, [](Animator& a) {
                        // Both calls come before the next frame. Transitions are checked while a
                        // frame advances, not when the trigger is set, so the reset leaves nothing
                        // for them to see.
                        a.set_trigger("hit");
                        a.reset_trigger("hit");
                      }, "start"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, ParametersReadBackWithTheirDefaults) {
  AnimatorController c = states({"idle"});
  c.parameters = {{"fly", T::Bool, 1}, {"weapon", T::Int, 2.9f}, {"speed", T::Float, 0.5f}, {"hit", T::Trigger}};
  Animator& animator = animate(c);
  // No frame has run yet: the defaults can be read as soon as the controller is assigned.
  EXPECT_TRUE(animator.get_bool("fly"));
  EXPECT_EQ(animator.get_integer("weapon"), 2) << "int defaults are truncated";
  EXPECT_FLOAT_EQ(animator.get_float("speed"), 0.5f);
  animator.set_integer("weapon", -4);
  animator.set_float("speed", 3.25f);
  animator.set_trigger("hit");
  EXPECT_EQ(animator.get_integer("weapon"), -4);
  EXPECT_FLOAT_EQ(animator.get_float("speed"), 3.25f);
  std::vector<std::pair<std::string, float>> values;
  for (auto& v : animator.parameter_values()) values.emplace_back(std::string(v.name), v.value);
  // The values come in the order the controller lists its parameters, all as floats: a true bool
  // and a set trigger both read as 1.
  EXPECT_EQ(values, (std::vector<std::pair<std::string, float>>{{"fly", 1}, {"weapon", -4}, {"speed", 3.25f}, {"hit", 1}}));
}

TEST_F(AnimatorTest, TriggerWaitsForATransitionThatTestsItAndIsUsedUpByIt) {
  AnimatorController c = states({"idle", "run"});
  c.parameters = {{"hit", T::Trigger}};
  c.layers[0].states.push_back(state("hit", clip("hit", 0.5f, false)));
  c.layers[0].transitions = {
      transition("idle", "hit", {{"hit", M::IsTrue}}),
      transition("hit", "idle"),  // no condition: at the end of the clip
  };
  Animator& animator = animate(c);
  animator.play("run");
  animator.set_trigger("hit");
  run_seconds(1);
  EXPECT_EQ(animator.current_state(), "run") << "no transition from run tests the trigger";
  EXPECT_EQ(animator.parameter_values()[0].value, 1) << "so it stays set";

  animator.play("idle");
  engine.frame();
  EXPECT_EQ(animator.current_state(), "hit");
  EXPECT_EQ(animator.parameter_values()[0].value, 0) << "taking the transition used it up";
  // The two runs bracket the end of the 0.5 s clip: after 0.45 s it is still playing, and the
  // further 0.1 s carries it past the end.
  run_seconds(0.45f);
  EXPECT_EQ(animator.current_state(), "hit");
  run_seconds(0.1f);
  EXPECT_EQ(animator.current_state(), "idle") << "back when the clip ended";
  run_seconds(1);
  EXPECT_EQ(animator.current_state(), "idle") << "and not again: the trigger is gone";
}

TEST_F(AnimatorTest, AnyStateTransitionComesFirstAndLeavesEveryState) {
  AnimatorController c = states({"idle", "run", "die"});
  c.parameters = {{"dead", T::Bool}, {"speed", T::Float}};
  // Both conditions hold on the first frame, and the any-state transition is listed second. Going
  // by list order alone would end in "run".
  c.layers[0].transitions = {
      transition("idle", "run", {{"speed", M::Greater, 0.1f}}),
      transition(std::string(kAnyState), "die", {{"dead", M::IsTrue}}),
  };
  Animator& animator = animate(c);
  animator.set_float("speed", 1);
  animator.set_bool("dead", true);
  engine.frame();
  EXPECT_EQ(animator.current_state(), "die") << "any-state transitions are checked first";
  // A bool is not used up as a trigger is, so the any-state condition goes on holding while "die"
  // plays. Were the state entered again each frame, its time would stay near 0 instead of reaching
  // about 2.
  run_seconds(2);
  EXPECT_EQ(animator.current_state(), "die");
  EXPECT_LT(animator.normalized_time(), 2.1f) << "it did not restart itself every frame";
  EXPECT_GT(animator.normalized_time(), 1.9f);
}

TEST_F(AnimatorTest, ExitTimeBelowOneIsReachedInEveryLoop) {
  AnimatorController c = states({"walk", "jump"});
  c.parameters = {{"jump", T::Bool}};
  c.layers[0].transitions = {transition("walk", "jump", {{"jump", M::IsTrue}})};
  // A fraction of the clip's length. These clips last 1 s, so it is also half a second.
  c.layers[0].transitions[0].exit_time = 0.5f;
  Animator& animator = animate(c);
  run_seconds(1.1f);  // early in the second loop
  animator.set_bool("jump", true);
  // The condition holds from 1.1 s, after the first loop's exit point at 0.5 has gone by. At 1.4 s
  // the second loop's point at 1.5 is still ahead, and the next 0.2 s passes it.
  run_seconds(0.3f);
  EXPECT_EQ(animator.current_state(), "walk") << "waits for the middle of the loop";
  run_seconds(0.2f);
  EXPECT_EQ(animator.current_state(), "jump");
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheOldStateToTheNew) {
  Animator& animator =
      animate(one_layer({state("low", clip("low", 1, true, {}, {hold("Body", TrackProperty::LocalPosition, {0, 0, 0})})),
                         state("high", clip("high", 1, true, {}, {hold("Body", TrackProperty::LocalPosition, {10, 0, 0})}))}));
  engine.frame();
  animator.cross_fade("high", 1.0f);
  EXPECT_EQ(animator.current_state(), "high") << "the destination while fading";
  // Half of the one-second fade gives 0 + 0.5 * (10 - 0) = 5. The 31 frames of the next run end
  // just past the fade's last moment, when only the new state counts.
  run_seconds(0.5f);
  EXPECT_TRUE(animator.in_transition());
  EXPECT_NEAR(body_x(), 5.0f, 1e-3f);
  run_seconds(0.51f);
  EXPECT_FALSE(animator.in_transition());
  EXPECT_FLOAT_EQ(body_x(), 10.0f);
}

// ---------------------------------------------------------------------------------------------
// Layers

struct WeightCase {
  const char* name;
  float weight;
  float expected_x;  // Body: 0 from the base layer, 10 from the upper one
  float expected_arm_x;  // Arm: only the upper layer animates it (3), its rest pose is 1
};

class AnimatorLayerWeight : public AnimatorTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(AnimatorLayerWeight, OverridesTheLayersBelowByItsWeight) {
  AnimatorController c = one_layer({state("idle", clip("idle", 1, true, {},
                                                       {hold("Body", TrackProperty::LocalPosition, {0, 2, 0}),
                                                        hold("Body", TrackProperty::LocalScale, Vec3(2))}))});
  c.layers.push_back(layer("Upper", {state("aim", clip("aim", 1, true, {},
                                                       {hold("Body", TrackProperty::LocalPosition, {10, 2, 0}),
                                                        hold("Body/Arm", TrackProperty::LocalPosition, {3, 1, 1})}))}));
  Animator& animator = animate(c);
  animator.set_layer_weight(1, GetParam().weight);
  engine.frame();
  // The weight reads back unchanged even outside 0 to 1. Only the blend limits it, so a weight of
  // 3 returns 3 here and poses the parts as 1 does.
  EXPECT_FLOAT_EQ(animator.get_layer_weight(1), GetParam().weight) << "kept as given";
  // Each part goes from what lies below towards the upper layer's value. At weight 0.25, Body's x
  // is 0 + 0.25 * (10 - 0) = 2.5, and Arm's, which starts from its rest pose, is 1 + 0.25 * (3 -
  // 1) = 1.5.
  EXPECT_NEAR(body_x(), GetParam().expected_x, 1e-4f);
  EXPECT_NEAR(body->transform().local_position.y, 2.0f, 1e-4f);
  EXPECT_NEAR(arm->transform().local_position.x, GetParam().expected_arm_x, 1e-4f);
  EXPECT_EQ(body->transform().local_scale, Vec3(2)) << "a property the upper layer leaves alone passes through";
}

INSTANTIATE_TEST_SUITE_P(, AnimatorLayerWeight,
                         ::testing::Values(WeightCase{"Off", 0, 0, 1}, WeightCase{"Quarter", 0.25f, 2.5f, 1.5f},
                                           WeightCase{"Full", 1, 10, 3}, WeightCase{"AboveOneActsAsOne", 3, 10, 3},
                                           WeightCase{"NegativeActsAsZero", -1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, LayerWeightDefaultsToTheLayersOwn) {
  AnimatorController c = states({"idle"});
  c.layers.push_back(layer("Upper", {state("aim", clip("aim", 1, true))}, 0.3f));
  Animator& animator = animate(c);
  EXPECT_FLOAT_EQ(animator.get_layer_weight(0), 1.0f);
  EXPECT_FLOAT_EQ(animator.get_layer_weight(1), 0.3f);
}

// ---------------------------------------------------------------------------------------------
// Events

// The warriors' "hit": the arrow appears, flies, and the sound plays, once every loop.
AnimationClip hit_clip(float length) {
  // The animator has to put the events in time order itself. The two at 0.51 s keep their order in
  // this list, so the arrow comes before the sound. A clip must be longer than 0.51 s to reach
  // them all.
  return clip("hit", length, true,
              {{0.51f, "fight_arrow"}, {0.31f, "active_arrow"}, {0.51f, "Play_Sound_VFX"}});  // any order
}

TEST_F(AnimatorTest, EventsCallTheirOperationsInClipOrderOncePerLoop) {
  animate(one_layer({state("hit", hit_clip(0.8f))}));
  const std::int64_t start = Time::frame_count();
  run_seconds(2.0f);  // 2.5 loops: 0.31, 0.51 | 1.11, 1.31 | 1.91
  EXPECT_EQ(log->calls, (std::vector<std::string>{"active_arrow", "fight_arrow", "Play_Sound_VFX", "active_arrow",
                                                  "fight_arrow", "Play_Sound_VFX", "active_arrow"}));
  // The event at 0.31 s comes in the frame whose time passes it: the 19th.
  ASSERT_FALSE(log->frames.empty());
  // After 18 frames the clip stands at 0.3 s, and after 19 at about 0.317 s, the first time past
  // 0.31.
  EXPECT_EQ(log->frames[0] - start, 19);
}

struct RateCase {
  const char* name;
  float clip_length;
  float animator_speed;
  float speed_parameter;
  // Equals clip_length * 60 / (animator_speed * speed_parameter): 0.8 s is 48 frames, 24 at double
  // speed and 96 when the parameter is 0.5.
  int frames_between_shots;
};

class AnimatorEventRate : public AnimatorTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(AnimatorEventRate, ClipLengthAndSpeedSetTheRateOfFire) {
  const RateCase& r = GetParam();
  AnimatorState hit = state("hit", hit_clip(r.clip_length));
  hit.speed_parameter = "attack_speed";
  // The case's value goes in as the parameter's default, so no set_float call is needed.
  Animator& animator = animate(one_layer({hit}, {{"attack_speed", T::Float, r.speed_parameter}}));
  animator.speed = r.animator_speed;
  run_seconds(5);
  const auto shots = log->frames_of("fight_arrow");
  // Without enough shots, the loop below would have nothing to compare and pass. The slowest case
  // plays 2.5 s of clip time and fires at 0.51, 1.31 and 2.11, just the three asked for.
  ASSERT_GE(shots.size(), 3u);
  for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], r.frames_between_shots) << i;
}

INSTANTIATE_TEST_SUITE_P(, AnimatorEventRate,
                         ::testing::Values(RateCase{"OneLoopAShot", 0.8f, 1, 1, 48},
                                           RateCase{"ALongerClipShootsLessOften", 1.2f, 1, 1, 72},
                                           RateCase{"AnimatorSpeed", 0.8f, 2, 1, 24},
                                           RateCase{"SpeedParameter", 0.8f, 1, 0.5f, 96}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, PlayedBackwardsEventsComeInReverseOrderAcrossLoopsBelowZero) {
  Animator& animator = animate(one_layer({state("hit", hit_clip(0.8f))}));
  animator.play("hit", 0, 0.5f);  // 0.4 s in
  animator.speed = -1;
  const std::int64_t start = Time::frame_count();
  run_seconds(1.9f);  // down to -1.5 s: 0.31 | -0.29, -0.49 | -1.09, -1.29
  // Backwards, events sharing a time are reversed as well: the sound now comes before the arrow.
  EXPECT_EQ(log->calls, (std::vector<std::string>{"active_arrow", "Play_Sound_VFX", "fight_arrow", "active_arrow",
                                                  "Play_Sound_VFX", "fight_arrow", "active_arrow"}));
  std::vector<std::int64_t> frames;
  for (std::int64_t f : log->frames) frames.push_back(f - start);
  // From 0.4 s down to 0.31 is 0.09 s, or 5.4 frames, so the event comes in the 6th. The next pair
  // at -0.29 is 0.69 s away, 41.4 frames, and comes in the 42nd.
  EXPECT_EQ(frames, (std::vector<std::int64_t>{6, 42, 42, 54, 90, 90, 102}));
}

TEST_F(AnimatorTest, ClipThatPlaysOnceFiresEachEventOnceIncludingOneAtItsEnd) {
  animate(one_layer({state("die", clip("die", 0.5f, false, {{0.2f, "active_arrow"}, {0.5f, "fight_arrow"}}))}));
  // The second event sits exactly at the clip's length, so reaching the end must count as passing
  // it. The run goes on for 2.5 s more to show that holding the last pose does not fire it again.
  run_seconds(3);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"active_arrow", "fight_arrow"}));
}

TEST_F(AnimatorTest, EveryComponentExposingTheOperationIsCalledOnlyOnItsOwnObject) {
  ArrowLog& second = unit->add<ArrowLog>();
  // Body is posed by animators on the Warrior in other tests, but that does not make its
  // components receivers: an event looks only at the animator's own object.
  ArrowLog& on_child = body->add<ArrowLog>();
  animate(one_layer({state("hit", hit_clip(0.8f))}));
  run_seconds(0.6f);
  EXPECT_EQ(log->count("fight_arrow"), 1);
  EXPECT_EQ(second.count("fight_arrow"), 1);
  EXPECT_TRUE(on_child.calls.empty());
}

TEST_F(AnimatorTest, EventWithoutAReceiverWarnsOnce) {
  animate(one_layer({state("hit", clip("hit", 0.25f, true, {{0.1f, "nobody_listens"}}))}));
  Debug::Capture captured;
  // The clip loops eight times in 2 s and meets the event in each loop, yet a single line is
  // expected.
  run_seconds(2);
  EXPECT_EQ(captured.lines(), std::vector<std::string>{
                                  "warning: animator on 'Warrior': no component has the operation 'nobody_listens' of an event"});
}

TEST_F(AnimatorTest, EventsFireOnlyOnLayersWithWeight) {
  AnimatorController c = states({"idle"});
  c.layers.push_back(layer("Upper", {state("hit", hit_clip(0.8f))}, 0));
  Animator& animator = animate(c);
  run_seconds(2);
  EXPECT_TRUE(log->calls.empty());
  animator.set_layer_weight(1, 0.5f);
  // This is exactly one loop of the clip, so one shot falls within it wherever the layer's time
  // stood when its weight was raised.
  run_seconds(0.8f);
  EXPECT_EQ(log->count("fight_arrow"), 1);
}

// An event that changes the state: the events after it in that frame belong to a clip that no
// longer plays, so they are dropped.
struct StopOnArrow : Component {
  void awake() override {
    // The animator is looked up when the event fires, because the test adds it only after this
    // component.
    expose("active_arrow", [this] { object().get<Animator>()->play("idle"); });
  }
};

TEST_F(AnimatorTest, AnEventThatChangesTheStateDropsTheRestOfThatFrame) {
  unit->add<StopOnArrow>();
  AnimatorController c = states({"idle"});
  c.layers[0].states.push_back(state("hit", hit_clip(0.8f)));
  Animator& animator = animate(c);
  animator.play("hit");
  // The step is made directly because at 60 frames a second the two times fall in frames 19 and
  // 31, and no later event would be left to drop.
  animator.advance(0.6f);  // passes 0.31 and 0.51 in one step
  EXPECT_EQ(animator.current_state(), "idle");
  EXPECT_EQ(log->calls, std::vector<std::string>{"active_arrow"});
}

struct DestroyOnArrow : Component {
  void awake() override {
    // destroy waits for the end of the frame, so the object and its animator are still there while
    // the rest of the event is handled.
    expose("active_arrow", [this] { destroy(object()); });
  }
};

TEST_F(AnimatorTest, AnEventMayDestroyItsOwnObject) {
  unit->add<DestroyOnArrow>();
  // The handle turns false once the object is gone, which the plain pointer cannot show: `unit`
  // must not be used after that.
  Handle<GameObject> alive = unit->handle();
  EXPECT_EQ(engine.animation().animator_count(), 0);
  animate(one_layer({state("hit", hit_clip(0.8f))}));
  EXPECT_EQ(engine.animation().animator_count(), 1);
  // This is 21 frames, just past the event's 19th, so the object has been removed by the time the
  // checks run.
  run_seconds(0.35f);
  EXPECT_FALSE(alive) << "gone at the end of the frame of the event";
  EXPECT_EQ(engine.animation().animator_count(), 0);
  run_seconds(1);  // nothing left to run
}

// ---------------------------------------------------------------------------------------------
// Lifetime

TEST_F(AnimatorTest, HiddenAnimatorKeepsItsStateAndDoesNotAdvance) {
  AnimatorController c = states({"idle", "hit"});
  // Replaces the eventless "hit" made by states() with the clip that has events, keeping its place
  // in the list.
  c.layers[0].states[1] = state("hit", hit_clip(0.8f));
  c.parameters = {{"speed", T::Float}};
  Animator& animator = animate(c);
  animator.play("hit");
  animator.set_float("speed", 2);
  run_seconds(0.4f);
  EXPECT_EQ(log->calls, std::vector<std::string>{"active_arrow"});
  log->calls.clear();
  unit->set_active(false);
  run_seconds(2);
  EXPECT_TRUE(log->calls.empty()) << "no events while hidden";
  unit->set_active(true);
  EXPECT_EQ(animator.current_state(), "hit");
  // The 0.4 s played before hiding, over a length of 0.8 s: the 2 s hidden add nothing. Another
  // 0.2 s then reaches 0.6 s and passes only the events at 0.51.
  EXPECT_NEAR(animator.normalized_time(), 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(animator.get_float("speed"), 2);
  run_seconds(0.2f);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"fight_arrow", "Play_Sound_VFX"})) << "resumes where it stopped";
}

TEST_F(AnimatorTest, AnotherControllerRestartsInItsDefaults) {
  AnimatorController c = states({"idle", "run"});
  c.parameters = {{"speed", T::Float}};
  Animator& animator = animate(c);
  animator.play("run");
  animator.set_float("speed", 4);
  AnimatorController other = states({"fly", "land"});
  other.parameters = {{"speed", T::Float, 1}};
  animator.controller = std::make_shared<const AnimatorController>(other);
  // Read without a frame in between, so the new controller already counts here. Its "speed" takes
  // its own default of 1, even though the old one had a parameter of that name set to 4.
  EXPECT_EQ(animator.current_state(), "fly");
  EXPECT_FLOAT_EQ(animator.get_float("speed"), 1);
}

TEST_F(AnimatorTest, ADestroyedTargetIsLeftAloneAndTheOthersStillMove) {
  animate(one_layer({state("idle", clip("idle", 1, true, {},
                                        {hold("Body/Arm", TrackProperty::LocalScale, Vec3(3)),
                                         hold("", TrackProperty::LocalPosition, {0, 5, 0})}))}));
  // Lets the animator pose both targets once, so that Arm is destroyed after it has been in use.
  engine.frame();
  destroy_immediate(*arm);
  // Clears the 5 written by the first frame. Finding it again shows that the remaining track was
  // applied after Arm went.
  unit->transform().local_position = {};
  engine.frame();
  EXPECT_FLOAT_EQ(unit->transform().local_position.y, 5);
}


// Animators sharing one controller sample its tracks at their own times, in step or not.
TEST_F(AnimatorTest, AnimatorsSharingAControllerEachPlayTheirOwnTime) {
  const auto shared =
      std::make_shared<const AnimatorController>(one_layer({state("run", clip("run", 2, true, {}, {clock_track("Body", 2)}))}));
  struct Unit {
    float start;  // normalized time it starts from
    GameObject* body = nullptr;
  };
  // Two units start together and two apart, so one set of shared tracks is sampled both at equal
  // and at different times within a frame.
  std::vector<Unit> units = {{0.0f}, {0.25f}, {0.0f}, {0.5f}};
  for (Unit& u : units) {
    GameObject& root = scene().create("Unit");
    u.body = &scene().create("Body", &root);
    auto& a = root.add<Animator>();
    a.controller = shared;
    a.play("run", 0, u.start);
  }
  // The clip lasts 2 s, so a start of 0.25 is 0.5 s in, and after this run that unit's Body stands
  // at x = 1.
  run_seconds(0.5f);
  for (const Unit& u : units)
    EXPECT_NEAR(u.body->transform().local_position.x, u.start * 2 + 0.5f, 1e-4f) << "from " << u.start;
}

// A controller let go and another built in its place (its memory likely reused) plays its own
// tracks, not what the old one gave at the same time.
TEST_F(AnimatorTest, AControllerBuiltWhereAnotherWasPlaysItsOwnTracks) {
  // The track moves x at k units per second, so the slope alone tells which controller was
  // sampled.
  auto scaled = [](float k) {
    AnimationTrack t{"Body", TrackProperty::LocalPosition, Interpolation::Linear, {{0, Vec3(0)}, {1, Vec3(k, 0, 0)}}};
    return one_layer({state("run", clip("run", 1, true, {}, {t}))});
  };
  Animator& animator = animate(scaled(1));
  engine.frame();
  EXPECT_NEAR(body_x(), 1.0f / kFramesPerSecond, 1e-5f);
  // Drops the test's last hold on the old controller, and the frame after it runs the animator
  // with none, before the next one is built.
  animator.controller = nullptr;
  engine.frame();
  animator.controller = std::make_shared<const AnimatorController>(scaled(10));
  engine.frame();
  // The new controller is sampled at the same clip time as the old one was, 1/60 s. Its own track
  // gives about 0.167, while a value kept from the old one would give 0.017.
  EXPECT_NEAR(body_x(), 10.0f / kFramesPerSecond, 1e-4f);
}

}  // namespace
}  // namespace mf
