#pragma once
// An Animator's private state: its controller resolved to indices, parameter values, the
// playback of each layer and the buffers of the pose. Built once per controller, so a frame
// looks nothing up by name and allocates nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/handle.h"

namespace mf::detail {

struct CompiledCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::IsTrue;
  float threshold = 0;
};

struct CompiledTransition {
  int from = -1;  // state index, -1 = any state
  int to = 0;
  std::vector<CompiledCondition> conditions;
  float exit_time = -1;  // normalized, -1 = none
  float duration = 0;
  bool to_self = false;
};

// A key span of a rotation track along which only one Euler angle moves (the other two hold
// still, slopes included). Its rotations are then the span's first rotation and one turn about
// a fixed axis: one sine and cosine a frame instead of three, and no Euler round trip.
struct RotationSpan {
  Quat start{1, 0, 0, 0};  // the rotation at the span's first key
  Vec3 axis{0.0f};         // of the turn; the world's for the y angle, the part's own otherwise
  int angle = -1;          // which Euler angle moves: 0 x, 1 y, 2 z; -1 several (no shortcut)
};

struct TrackBinding {
  const AnimationTrack* track = nullptr;
  int channel = -1;
  // Rotation tracks: the rotations of the first and last keys, and one entry per key span.
  Quat first{1, 0, 0, 0}, last{1, 0, 0, 0};
  std::vector<RotationSpan> spans;
  // Smooth tracks: each key's slope, worked out once instead of twice a sample.
  std::vector<Vec3> slopes;
  std::size_t hint = 0;  // the key span sampled last
};

struct CompiledState {
  const AnimatorState* data = nullptr;
  float length = 1;  // the clip's length, at least a tiny positive value
  bool loop = true;    // the clip's
  std::vector<const AnimationEvent*> events;  // by time
  std::vector<double> event_times;            // of `events`, each held to 0..length
  std::vector<TrackBinding> tracks;           // filled when the targets are bound
  std::vector<std::size_t> still_channels;    // the channels no track of this state animates
  int speed_parameter = -1;
};

struct CompiledLayer {
  std::vector<CompiledState> states;
  std::vector<CompiledTransition> transitions;  // any-state ones first, then in data order
  int default_state = -1;
};

// One animated property of one transform.
struct Channel {
  Handle<GameObject> target;
  TrackProperty property = TrackProperty::LocalPosition;
  bool same_target_as_previous = false;  // channels of one target are neighbours
  GameObject* object = nullptr;  // what `target` gave when the deaths were last counted
};

// A pose value: a vector for position and scale, a rotation for rotation.
struct PoseValue {
  Vec3 vector{0.0f};
  Quat rotation{1, 0, 0, 0};
};

struct LayerPlayback {
  int state = -1;
  double time = 0;        // seconds into the state, not wrapped
  int previous = -1;      // state fading out, -1 when not cross-fading
  double previous_time = 0;
  float fade_elapsed = 0;
  float fade_duration = 0;
  float weight = 1;
  std::uint32_t generation = 0;  // bumped whenever the state changes
  // Of the state playing, so that a frame with nothing to check reads no more than this: its
  // speed and speed parameter, and whether the layer has no transitions and the state no events.
  float state_speed = 1;
  int speed_parameter = -1;
  bool quiet = false;
};

struct AnimatorRuntime {
  std::shared_ptr<const AnimatorController> controller;  // the one this was built for
  std::uint32_t build = 0;  // bumped on every rebuild, so playback can notice one mid-event
  std::vector<AnimatorParameterType> parameter_types;
  std::vector<float> parameters;
  std::vector<CompiledLayer> layers;
  std::vector<LayerPlayback> playback;

  bool targets_bound = false;
  std::vector<Channel> channels;
  std::uint64_t deaths_seen = ~std::uint64_t{0};  // Tracked::deaths() when the objects were asked
  std::vector<PoseValue> rest, pose, fading_out, fading_in;

  std::vector<std::string> silent_events;  // operations already warned about having no receiver
  bool pose_pending = false;  // the state moved on unseen and the parts were not written
};

// Units of one kind share a controller and mostly play its states in step (an army starts
// running together), so the same track is sampled at the same time many times a frame. The value
// depends on nothing but the track and the time, and is kept by both, bit for bit. One cache per
// AnimationSystem: entries name tracks by address, so they are forgotten whenever one of the
// system's animators lets a controller go (its tracks' memory may then be reused).
struct KeptSample {
  const AnimationTrack* track = nullptr;
  std::uint32_t time_bits = 0;
  std::uint64_t epoch = 0;
  PoseValue value;
};
struct SampleCache {
  static constexpr std::size_t kSize = 256;  // a power of two
  std::array<KeptSample, kSize> kept{};
  std::uint64_t epoch = 1;
  void forget() { ++epoch; }
};

// Rebuilds `rt` for `controller` (null gives an empty runtime). Data errors are logged once
// here, naming `owner`.
void build_runtime(AnimatorRuntime& rt, std::shared_ptr<const AnimatorController> controller,
                   const GameObject& owner);
// Finds the tracks' transforms under `owner` and captures their rest pose.
void bind_targets(AnimatorRuntime& rt, GameObject& owner);
// Starts `state` on a layer, at `time` seconds, with a cross-fade of `fade` seconds.
void enter_state(AnimatorRuntime& rt, int layer, int state, double time, float fade);
// Fills the playback's summary of the state it plays (`pb.state`, -1 for none) on `layer`.
void note_state(const CompiledLayer& layer, LayerPlayback& pb);
// Samples every layer, blends, and writes the pose to the targets. `cache` (may be null) keeps
// samples across the animators of one system.
void apply_pose(AnimatorRuntime& rt, SampleCache* cache);

// Fills the rotation spans of a rotation track's binding.
void prepare_rotation(TrackBinding& binding);
// Key spans of a track with at least two keys: the span holding `time` (looked for from `hint`
// on first), its value there, and whether one of its values stays put along the whole span.
std::size_t key_span(const std::vector<Keyframe>& keys, float time, std::size_t hint);
Vec3 sample_span(const AnimationTrack& track, std::size_t span, float time);
// The same from a binding, with its kept slopes.
Vec3 sample_span(const TrackBinding& binding, std::size_t span, float time);
// Fills the kept slopes of a binding's track (none for a linear one).
void prepare_slopes(TrackBinding& binding);
bool holds_still(const AnimationTrack& track, std::size_t span, int component);

}  // namespace mf::detail
