#pragma once
// Animation: clips, animator controllers (states, parameters, transitions, layers) and the
// Animator component that plays them on an object.
//
// A clip moves parts of a model with tracks (local position, local Euler rotation or local
// scale of a descendant found by path) and calls named operations at given times (events).
// An AnimatorController is shared, immutable data built by the art code; every Animator keeps
// its own playback state and parameter values.
//
//   auto ctrl = std::make_shared<AnimatorController>();
//   ctrl->parameters = {{.name = "speed", .type = AnimatorParameterType::Float}};
//   ctrl->layers = {{.name = "Base", .states = {{.name = "idle", .clip = idle},
//                                              {.name = "run", .clip = run}},
//                    .transitions = {{.from = "idle", .to = "run",
//                                     .conditions = {{"speed", ConditionMode::Greater, 0.1f}},
//                                     .duration = 0.2f}}}};
//   object.add<Animator>().controller = ctrl;
//
// Frame order: the engine's animation phase (after updates, routines and navigation, before
// tweens) advances every shown, enabled Animator in creation order. Per animator and layer:
// transitions are checked, time advances, events fire; then tracks are sampled, the layers are
// blended and the results are written to the target transforms.
//
// Frames nobody draws: a pose is only read by the picture, so when the engine says this frame
// will not be drawn (Engine::picture_wanted(): a headless run with no renderer) the animation
// phase still checks transitions, advances time and fires events exactly as on a drawn frame,
// but samples no tracks and writes no part transforms. The parts then hold the pose of the last
// drawn frame until something will look: attaching a renderer (a screenshot of a headless run),
// a dump and Engine::update_picture() pose every such animator at once, from its current state,
// so the picture is never stale. Game code that reads animated parts' transforms (a muzzle on an
// arm that aims a ray) sets Animator::always_pose on that animator. Animator::advance called by
// hand always poses.
//
// Times are seconds of game time (scaled). Angles are degrees. Unknown state, parameter or
// layer names log one warning per call and change nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"
#include "platform/slot_marks.h"

namespace mf {

// ---------------------------------------------------------------------------------------------
// Clips

// A named operation called at a time of a clip: the animated object's
// GameObject::send(operation) runs every component operation exposed under that name.
struct AnimationEvent {
  float time = 0;          // seconds from the start of the clip, 0..length
  std::string operation;   // e.g. "fight_arrow"
};

enum class TrackProperty {
  LocalPosition,  // world units, relative to the parent
  LocalRotation,  // Euler degrees (z, then x, then y, as Transform); keys may exceed 360
  LocalScale,
};

enum class Interpolation {
  Linear,
  Smooth,  // cubic through the keys; flat at the first and last key, so loops ease in and out
};

struct Keyframe {
  float time = 0;  // seconds from the start of the clip
  Vec3 value{0.0f};
};

// One property of one transform over time. Before the first key the first value holds, after
// the last key the last value holds.
struct AnimationTrack {
  std::string path;  // descendant of the animated object ("Body/ArmL"); "" = the object itself
  TrackProperty property = TrackProperty::LocalPosition;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<Keyframe> keys;  // in increasing time
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds; one loop lasts length / speed
  bool loop = true;  // false: holds its last pose once it reaches its end
  std::vector<AnimationEvent> events;  // any order
  std::vector<AnimationTrack> tracks;
};

// Value of a track at `time` seconds (clamped to its keys). A track without keys gives 0.
Vec3 sample_track(const AnimationTrack& track, float time);

// ---------------------------------------------------------------------------------------------
// Controllers

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float default_value = 0;  // bool and trigger: non-zero = set; int: truncated
};

enum class ConditionMode {
  IsTrue,     // bool is true, or trigger is set (the transition taken consumes the trigger)
  IsFalse,    // bool is false
  Greater,    // int or float > threshold
  Less,       // int or float < threshold
  Equals,     // int == threshold (floats: exactly equal)
  NotEquals,
};

struct TransitionCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::IsTrue;
  float threshold = 0;
};

// `from` for a transition that may leave any state of its layer.
inline constexpr std::string_view kAnyState = "*";

// Transitions are checked every frame in order, those from kAnyState first; the first one
// whose conditions all hold (and whose exit time has been reached, if it has one) is taken.
// A transition with neither conditions nor an exit time waits for the end of the state
// (exit time 1). No transition is checked while a layer cross-fades.
struct AnimatorTransition {
  std::string from;  // state name of the same layer, or kAnyState
  std::string to;
  std::vector<TransitionCondition> conditions;  // all must hold; empty = none
  // Normalized time of `from` after which the transition may happen (1 = end of its clip).
  // Below 1 it is reached again in every loop; from 1 on only once.
  std::optional<float> exit_time{};
  float duration = 0;  // seconds of cross-fade; 0 = cut
  bool can_transition_to_self = false;  // kAnyState only: may restart the state it is in
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1;  // playback rate; negative plays backwards
  // Float parameter multiplying `speed` ("" = none).
  std::string speed_parameter;
};

// Layers are blended in order: each one overrides the result of the layers below by its
// weight (clamped to 0..1 for blending; the value set is kept as given). A property that no
// state of a layer animates passes through it. Events fire only on layers whose weight is above
// 0. The base layer's rest pose is the pose the model had when the animator first played.
struct AnimatorLayer {
  std::string name;
  float weight = 1;              // default weight
  std::vector<AnimatorState> states;
  std::string default_state;     // "" = the first state
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
};

// ---------------------------------------------------------------------------------------------
// Animator

class AnimationSystem;
namespace detail {
struct AnimatorRuntime;
struct SampleCache;
}

// Plays a controller on its object. A transform that a track of the controller animates
// belongs to the animator (its pose is rewritten every frame): game code moves a parent.
// A hidden or disabled animator keeps its state and parameters and does not advance.
class Animator final : public Component {
 public:
  Animator();
  ~Animator() override;

  // The controller; assigning another one restarts every layer in its default state with
  // default parameters at the next call or frame.
  std::shared_ptr<const AnimatorController> controller;
  float speed = 1;              // multiplies every state's speed
  bool unscaled_time = false;   // advance with real time (keeps playing while time is paused)
  // Pose on frames nobody draws too: set it when gameplay reads the animated parts' transforms.
  bool always_pose = false;

  // Starts `state` on `layer` from `normalized_time` (0 = start, 1 = end of one loop), cutting
  // any cross-fade. Always restarts, even the state already playing. Layer -1 picks the first
  // layer that has the state.
  void play(std::string_view state, int layer = 0, float normalized_time = 0);
  // Cross-fades to `state` over `duration` seconds.
  void cross_fade(std::string_view state, float duration, int layer = 0);

  void set_bool(std::string_view name, bool value);
  bool get_bool(std::string_view name) const;
  void set_integer(std::string_view name, int value);
  int get_integer(std::string_view name) const;
  void set_float(std::string_view name, float value);
  float get_float(std::string_view name) const;
  // A trigger stays set until a transition that tests it is taken, or until reset.
  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);
  bool has_parameter(std::string_view name) const;

  void set_layer_weight(int layer, float weight);
  float get_layer_weight(int layer) const;
  int layer_count() const;
  int layer_index(std::string_view name) const;  // -1 (and a warning) if unknown

  // The state playing on `layer` (the destination during a cross-fade); "" if none.
  std::string_view current_state(int layer = 0) const;
  // Seconds played / clip length: 2.5 is half-way through the third loop.
  float normalized_time(int layer = 0) const;
  bool in_transition(int layer = 0) const;
  // True if any layer has a state of that name. No warning.
  bool has_state(std::string_view name) const;

  // Parameter values for dumps and tools (bools and triggers as 0/1).
  struct ParameterValue {
    std::string_view name;
    AnimatorParameterType type;
    float value;
  };
  std::vector<ParameterValue> parameter_values() const;

  // Looks up the tracks' target transforms again (after building or replacing parts of the
  // model under an animator that already played). The rest pose is captured again too.
  void rebind_targets();

  // Advances by `dt` seconds and poses: tests and tools may call this.
  void advance(float dt);
  // Writes the pose of the current state to the parts if a frame nobody drew left it unwritten.
  void pose_now();
  // True while the parts lag behind the state (frames went by unseen since the last pose).
  bool pose_pending() const;

 private:
  friend class AnimationSystem;
  void on_enable() override;
  void on_disable() override;
  void step(float dt, bool pose);
  void write_pose() const;
  detail::AnimatorRuntime& runtime() const;  // (re)built for the current controller
  std::unique_ptr<detail::AnimatorRuntime> runtime_;
  AnimationSystem* system_ = nullptr;
  std::size_t slot_ = 0;
  bool live_ = false;  // on_enable was called and on_disable not yet
};

// Drives every Animator. Owned by the engine (Engine::current().animation()).
class AnimationSystem {
 public:
  AnimationSystem();
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // Advances every shown, enabled Animator in creation order, fires clip events. With `pose`
  // false (the frame will not be drawn) only animators with always_pose write their parts.
  void update(float dt, bool pose = true);
  // Poses every animator that frames nobody drew left unposed, shown or not.
  void pose_all();
  // Live animators (shown or not).
  int animator_count() const { return static_cast<int>(animators_.size() - dead_); }

 private:
  friend class Animator;
  void add(Animator& animator);
  void remove(Animator& animator);
  // Track samples kept by track and time for this system's animators (units in step sample once).
  std::unique_ptr<detail::SampleCache> samples_;
  std::vector<Animator*> animators_;  // creation order; destroyed ones are null until compaction
  // Slot i: animators_[i] is shown and enabled (between its on_enable and on_disable).
  SlotMarks live_;
  std::size_t dead_ = 0;
  bool updating_ = false;
};

}  // namespace mf
