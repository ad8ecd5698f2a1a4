// Cost of the animation phase in battle: units with a rig of limbs, a controller of four
// states on a base layer and an aiming layer above it, parameters driving transitions, and the
// "hit" clip's events calling operations of the unit's components.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/scene.h"

namespace mf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const char* const kParts[] = {"Body", "Body/Head", "Body/ArmL", "Body/ArmR", "LegL", "LegR", "Body/ArmR/Bow"};

// Every part swings about x with its own phase, smoothly through four keys.
AnimationClip swing_clip(std::string name, float length, float amplitude, std::vector<AnimationEvent> events = {}) {
  AnimationClip clip;
  clip.name = std::move(name);
  clip.length = length;
  clip.loop = true;
  clip.events = std::move(events);
  int phase = 0;
  for (const char* part : kParts) {
    AnimationTrack track;
    track.path = part;
    track.property = TrackProperty::LocalRotation;
    track.interpolation = Interpolation::Smooth;
    for (int k = 0; k <= 4; ++k) {
      const float swing = amplitude * ((k + phase) % 2 == 0 ? 1.0f : -1.0f);
      track.keys.push_back({length * k / 4.0f, Vec3(k == 4 ? amplitude : swing, 0, 0)});
    }
    clip.tracks.push_back(std::move(track));
    ++phase;
  }
  AnimationTrack bob;
  bob.path = "Body";
  bob.keys = {{0, Vec3(0, 1, 0)}, {length / 2, Vec3(0, 1.1f, 0)}, {length, Vec3(0, 1, 0)}};
  clip.tracks.push_back(std::move(bob));
  return clip;
}

AnimatorState make_state(std::string name, AnimationClip clip) {
  AnimatorState s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  return s;
}

AnimatorTransition make_transition(std::string from, std::string to, TransitionCondition condition, float fade) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = {std::move(condition)};
  t.duration = fade;
  return t;
}

std::shared_ptr<const AnimatorController> unit_controller() {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"speed", AnimatorParameterType::Float}, {"fight", AnimatorParameterType::Bool},
                   {"die", AnimatorParameterType::Trigger}};
  AnimatorLayer base;
  base.name = "Base";
  base.states = {make_state("idle", swing_clip("idle", 2.0f, 5)), make_state("run", swing_clip("run", 0.6f, 35)),
                 make_state("hit", swing_clip("hit", 0.8f, 50, {{0.31f, "active_arrow"}, {0.51f, "fight_arrow"},
                                                                {0.51f, "Play_Sound_VFX"}})),
                 make_state("die", swing_clip("die", 1.0f, 80))};
  base.transitions = {
      make_transition("idle", "run", {"speed", ConditionMode::Greater, 0.1f}, 0.15f),
      make_transition("run", "idle", {"speed", ConditionMode::Less, 0.1f}, 0.15f),
      make_transition("run", "hit", {"fight", ConditionMode::IsTrue}, 0.1f),
      make_transition("hit", "run", {"fight", ConditionMode::IsFalse}, 0.1f),
      make_transition(std::string(kAnyState), "die", {"die", ConditionMode::IsTrue}, 0.1f),
  };
  AnimatorLayer aim;
  aim.name = "Aim";
  aim.weight = 0.5f;
  AnimationClip hold;
  hold.name = "aim";
  hold.tracks = {{"Body/ArmR", TrackProperty::LocalRotation, Interpolation::Linear, {{0, Vec3(-60, 0, 0)}}}};
  aim.states = {make_state("aim", hold)};
  c->layers = {base, aim};
  return c;
}

// The receiver of the hit clip's events, as the ranged units are.
struct Shooter : Component {
  int shots = 0;
  void awake() override {
    expose("active_arrow", [this] { ++shots; });
    expose("fight_arrow", [this] { ++shots; });
    expose("Play_Sound_VFX", [this] { ++shots; });
  }
};

Animator& build_unit(Scene& scene, int i, const std::shared_ptr<const AnimatorController>& controller) {
  GameObject& root = scene.create("unit" + std::to_string(i));
  root.transform().set_position({(i % 10) * 2.0f, 0, (i / 10) * 2.0f});
  GameObject& body = scene.create("Body", &root);
  scene.create("Head", &body);
  scene.create("ArmL", &body);
  GameObject& arm = scene.create("ArmR", &body);
  scene.create("Bow", &arm);
  scene.create("LegL", &root);
  scene.create("LegR", &root);
  root.add<Shooter>();
  auto& animator = root.add<Animator>();
  animator.controller = controller;
  // A battle's mix: a third walking, a third shooting, the rest standing.
  if (i % 3 != 0) animator.set_float("speed", 3.5f);
  if (i % 3 == 2) animator.set_bool("fight", true);
  return animator;
}

// Units that started together (an army sent off at once) play their states in step; with
// `in_step` 0 every unit is moved to a point of its state's clip of its own. `drawn` 0 is a frame
// nobody draws: states, time and events only.
void BM_AnimateUnits(benchmark::State& state) {
  Engine engine;
  SceneManager::register_scene(0, "battle", [](Scene&) {});
  engine.load_scene_now(0);
  const auto controller = unit_controller();
  std::vector<Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) animators.push_back(&build_unit(SceneManager::active(), i, controller));
  engine.run_frames(30);  // past the first transitions and their fades
  if (state.range(1) == 0)
    for (std::size_t i = 0; i < animators.size(); ++i)
      animators[i]->play(std::string(animators[i]->current_state()), 0, static_cast<float>(i % 17) / 17.0f);
  AnimationSystem& animation = engine.animation();
  const bool drawn = state.range(2) != 0;
  for (auto _ : state) animation.update(kFrame, drawn);
  state.counters["us_per_unit"] =
      benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimateUnits)
    ->ArgNames({"units", "in_step", "drawn"})
    ->Args({60, 1, 1})
    ->Args({60, 0, 1})
    ->Args({60, 1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mf

BENCHMARK_MAIN();
