// Playing an Animator: transitions, time, events, and the blended pose.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/backends/anim/animator_runtime.h"
#include "platform/log.h"

namespace mf {

namespace detail {

namespace {
// Maps a state's running time, which grows without limit or goes negative, into its clip. With a
// length of 2, a looping clip turns 5 into 1, and -0.5 into 1.5 because `fmod` keeps the sign; a
// clip that doesn't loop holds its first or last moment.
double clip_time(const CompiledState& s, double time) {
  const double length = s.length;
  if (s.data->clip.loop) {
    double r = std::fmod(time, length);
    return r < 0 ? r + length : r;
  }
  return std::clamp(time, 0.0, length);
}

constexpr float kDegrees = 3.14159265358979323846f / 180.0f;  // as quat_from_euler

// Outside the keys the prepared end rotations are returned, so `prepare_rotation` must have run on
// the binding. Between keys, a span in which one angle at most changes needs just one turn about a
// fixed axis; other spans convert the sampled angles in full.
Quat sample_rotation(TrackBinding& b, float time) {
  const auto& keys = b.track->keys;
  if (keys.empty()) return Quat(1, 0, 0, 0);
  if (keys.size() == 1 || time <= keys.front().time) return b.first;
  if (time >= keys.back().time) return b.last;
  const std::size_t i = key_span(keys, time, b.hint);
  b.hint = i;
  const RotationSpan& span = b.spans[i];
  if (span.angle < 0) return quat_from_euler(sample_span(b, i, time));
  const auto angle = static_cast<glm::length_t>(span.angle);
  // The turn is measured from the span's first key, not from zero, because `span.start` already
  // holds that key's rotation. A key at 10 degrees sampled at 40 gives a turn of 30 degrees, about
  // 0.524 radians.
  const float turn = (sample_span(b, i, time)[angle] - keys[i].value[angle]) * kDegrees;
  const Quat q = glm::angleAxis(turn, span.axis);
  // Euler order: y * x * z. A y turn comes first in the world; x and z turns act inside.
  return span.angle == 1 ? q * span.start : span.start * q;
}

// Fills only the member that the track's property uses, the rotation or the vector; callers must
// read the same one. The faster path for vectors is taken strictly between the first and last key,
// and `sample_track` handles the rest.
PoseValue sample_value(TrackBinding& b, float t) {
  PoseValue value;
  if (b.track->property == TrackProperty::LocalRotation) {
    value.rotation = sample_rotation(b, t);
  } else if (b.track->keys.size() >= 2 && t > b.track->keys.front().time && t < b.track->keys.back().time) {
    b.hint = key_span(b.track->keys, t, b.hint);
    value.vector = sample_span(b, b.hint, t);
  } else {
    value.vector = sample_track(*b.track, t);
  }
  return value;
}

// Writes the state's tracks into `out` by channel and leaves its other channels as they are, so
// the caller must first fill those with what should show through. With a cache, animators that
// play the same track at the same time can share one sample.
void sample_into(CompiledState& s, double time, std::vector<PoseValue>& out, SampleCache* cache) {
  const float t = static_cast<float>(clip_time(s, time));
  std::uint32_t time_bits;
  // Comparing the time by its bits makes a hit mean exactly the same float. 0 and -0 count as
  // different, which costs only another sample.
  std::memcpy(&time_bits, &t, sizeof t);
  for (auto& b : s.tracks) {
    PoseValue sampled;
    if (cache) {
      const auto address = reinterpret_cast<std::uintptr_t>(b.track);
      // The slot mixes the track's address with the time, and the mask keeps it within the table.
      // Different keys may land on one slot, so track, time and epoch are all compared before a
      // value is used, and a miss overwrites the slot.
      KeptSample& kept =
          cache->kept[((address >> 4) ^ (address >> 12) ^ time_bits * 2654435761u) & (SampleCache::kSize - 1)];
      const bool hit = kept.track == b.track && kept.time_bits == time_bits && kept.epoch == cache->epoch;
      // Written out from the value just worked out, not read back from the entry just stored.
      sampled = hit ? kept.value : sample_value(b, t);
      if (!hit) kept = {b.track, time_bits, cache->epoch, sampled};
    } else {
      sampled = sample_value(b, t);
    }
    PoseValue& value = out[static_cast<std::size_t>(b.channel)];
    if (b.track->property == TrackProperty::LocalRotation)
      value.rotation = sampled.rotation;
    else
      value.vector = sampled.vector;
  }
}

// Moves from `a` at 0 to `b` at 1. The ends return their input untouched, which avoids rounding
// and the cost of a slerp; in between, the rotation is normalized again so that drift doesn't
// build up over layers.
PoseValue blend(TrackProperty property, const PoseValue& a, const PoseValue& b, float f) {
  if (f >= 1) return b;
  if (f <= 0) return a;
  PoseValue r;
  if (property == TrackProperty::LocalRotation)
    r.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, f));
  else
    r.vector = a.vector + (b.vector - a.vector) * f;
  return r;
}
}  // namespace

void prepare_rotation(TrackBinding& b) {
  const auto& keys = b.track->keys;
  b.spans.clear();
  if (keys.empty()) return;
  b.first = quat_from_euler(keys.front().value);
  b.last = quat_from_euler(keys.back().value);
  // There is one span for each pair of neighbouring keys, so n keys give n - 1 spans, and span i
  // starts at key i, matching the index `key_span` gives.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    RotationSpan span;
    const Vec3 a = keys[i].value;
    const bool still[3] = {holds_still(*b.track, i, 0), holds_still(*b.track, i, 1), holds_still(*b.track, i, 2)};
    // With two angles at rest, only the third turns and the span has a fixed axis. If all three
    // rest, the last choice serves as well as any, because the turn comes out as 0.
    if (still[0] + still[1] + still[2] >= 2) {
      span.angle = !still[0] ? 0 : !still[1] ? 1 : !still[2] ? 2 : 2;
      span.start = quat_from_euler(a);
      const Quat z_turn = glm::angleAxis(a.z * kDegrees, kForward);
      // The x turn sits before z in y * x * z. Moving it to the right-hand end, where
      // `sample_rotation` applies it, means carrying its axis back through the z turn, which is
      // constant over the span. The y turn goes on the left and z is already last, so their axes
      // stay plain.
      span.axis = span.angle == 0 ? glm::inverse(z_turn) * kRight : span.angle == 1 ? kUp : kForward;
    }
    b.spans.push_back(span);
  }
}

// Starts a state at `time`. With a positive `fade` the state now playing goes on as the outgoing
// one; otherwise the change is immediate. If a fade was already running, its outgoing state is
// dropped, as a layer holds two states at most.
void enter_state(AnimatorRuntime& rt, int layer, int state, double time, float fade) {
  LayerPlayback& pb = rt.playback[static_cast<std::size_t>(layer)];
  if (fade > 0 && pb.state >= 0) {
    // The outgoing state and time must be saved before the lines below overwrite them.
    pb.previous = pb.state;
    pb.previous_time = pb.time;
    pb.fade_duration = fade;
  } else {
    pb.previous = -1;
    pb.fade_duration = 0;
  }
  pb.fade_elapsed = 0;
  pb.state = state;
  pb.time = time;
  // Goes up even when the same state is entered again, so an `EventFirer` at work notices that its
  // state was restarted.
  ++pb.generation;
  note_state(rt.layers[static_cast<std::size_t>(layer)], pb);
}

// Copies what the short path in `step` needs, so that it doesn't have to touch the compiled state.
// It must be called after every change of `pb.state`, or the layer would go on at the old state's
// speed or skip its events.
void note_state(const CompiledLayer& layer, LayerPlayback& pb) {
  if (pb.state < 0) {
    pb.quiet = false;
    return;
  }
  const CompiledState& s = layer.states[static_cast<std::size_t>(pb.state)];
  pb.state_speed = s.data->speed;
  pb.speed_parameter = s.speed_parameter;
  pb.quiet = layer.transitions.empty() && s.events.empty();
}

namespace {
// Every layer over the rest pose, by weight and cross-fade.
void blend_layers(AnimatorRuntime& rt, SampleCache* cache) {
  const std::size_t n = rt.channels.size();
  std::copy(rt.rest.begin(), rt.rest.end(), rt.pose.begin());
  for (std::size_t li = 0; li < rt.layers.size(); ++li) {
    const LayerPlayback& pb = rt.playback[li];
    const float weight = std::clamp(pb.weight, 0.0f, 1.0f);
    if (pb.state < 0 || weight <= 0) continue;
    auto& states = rt.layers[li].states;
    const bool fading = pb.previous >= 0;
    if (!fading && weight >= 1) {
      // A full layer playing one state overrides what it animates and passes the rest through.
      sample_into(states[static_cast<std::size_t>(pb.state)], pb.time, rt.pose, cache);
      continue;
    }
    // Both sides of a fade start from the pose below, so a channel that only one state animates
    // fades to or from what lower layers give it instead of from zero.
    std::copy(rt.pose.begin(), rt.pose.end(), rt.fading_in.begin());
    sample_into(states[static_cast<std::size_t>(pb.state)], pb.time, rt.fading_in, cache);
    float f = 1;
    if (fading) {
      std::copy(rt.pose.begin(), rt.pose.end(), rt.fading_out.begin());
      sample_into(states[static_cast<std::size_t>(pb.previous)], pb.previous_time, rt.fading_out, cache);
      // The share of the incoming state: 0.1 seconds into a fade of 0.4 gives 0.25.
      f = pb.fade_duration > 0 ? std::clamp(pb.fade_elapsed / pb.fade_duration, 0.0f, 1.0f) : 1.0f;
    }
    for (std::size_t c = 0; c < n; ++c) {
      const TrackProperty p = rt.channels[c].property;
      const PoseValue layer_value = fading ? blend(p, rt.fading_out[c], rt.fading_in[c], f) : rt.fading_in[c];
      rt.pose[c] = blend(p, rt.pose[c], layer_value, weight);
    }
  }
}

// The pose onto the parts' transforms.
void write_pose(AnimatorRuntime& rt) {
  const std::size_t n = rt.channels.size();
  if (const std::uint64_t deaths = Tracked::deaths(); deaths != rt.deaths_seen) {
    GameObject* o = nullptr;
    for (Channel& channel : rt.channels) {
      if (!channel.same_target_as_previous) o = channel.target.get();
      channel.object = o;
    }
    rt.deaths_seen = deaths;
  }
  for (std::size_t c = 0; c < n; ++c) {
    GameObject* o = rt.channels[c].object;
    if (!o) continue;
    Transform& t = o->transform();
    switch (rt.channels[c].property) {
      case TrackProperty::LocalPosition: t.local_position = rt.pose[c].vector; break;
      case TrackProperty::LocalRotation: t.local_rotation = rt.pose[c].rotation; break;
      case TrackProperty::LocalScale: t.local_scale = rt.pose[c].vector; break;
    }
  }
}

}  // namespace

// Samples the layers at their present times and writes the result to the targets. It moves no time
// and fires no events, so it can be put off until the pose is wanted; doing it clears
// `pose_pending`.
void apply_pose(AnimatorRuntime& rt, SampleCache* cache) {
  rt.pose_pending = false;
  if (rt.channels.empty()) return;
  const LayerPlayback* base = rt.layers.size() == 1 ? &rt.playback[0] : nullptr;
  if (base && base->state >= 0 && base->previous < 0 && base->weight >= 1) {
    // One full layer playing one state, the usual case: its tracks' values and the rest pose
    // of what it leaves alone.
    CompiledState& state = rt.layers[0].states[static_cast<std::size_t>(base->state)];
    // The pose still holds the last frame's values, perhaps from another state, so channels this
    // state doesn't animate must be set back to rest. The sampling below overwrites the others.
    for (std::size_t c : state.still_channels) rt.pose[c] = rt.rest[c];
    sample_into(state, base->time, rt.pose, cache);
  } else {
    blend_layers(rt, cache);
  }
  write_pose(rt);
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------

namespace {
// A clip far shorter than a frame must not make one frame fire events without end.
constexpr long kMaxCyclesPerFrame = 1000;

// std::floor as a whole number, without the library call: the same for every finite value
// within a long's range, which clip times are.
long whole_cycles(double x) {
  const auto k = static_cast<long>(x);  // towards zero
  return static_cast<double>(k) > x ? k - 1 : k;
}

using detail::AnimatorRuntime;
using detail::CompiledState;

// Equality is exact, with no tolerance. Flags are stored as 0 or 1, so the true and false tests
// only ask whether the value is zero.
bool holds(const AnimatorRuntime& rt, const detail::CompiledCondition& c) {
  const float v = rt.parameters[static_cast<std::size_t>(c.parameter)];
  switch (c.mode) {
    case ConditionMode::IsTrue: return v != 0;
    case ConditionMode::IsFalse: return v == 0;
    case ConditionMode::Greater: return v > c.threshold;
    case ConditionMode::Less: return v < c.threshold;
    case ConditionMode::Equals: return v == c.threshold;
    case ConditionMode::NotEquals: return v != c.threshold;
  }
  return false;
}

// For a looping clip, an exit time below 1 is a point within each cycle: with length 2 and time
// 2.6, the cycle is 0.3 done, so 0.25 is reached and 0.5 is not. From 1 upwards it counts whole
// plays since the state began, as it does for clips that don't loop.
bool exit_time_reached(const CompiledState& s, double time, float exit_time) {
  const double n = time / s.length;
  if (s.data->clip.loop && exit_time < 1) return n - std::floor(n) >= exit_time;
  return n >= exit_time;
}

// Takes the first transition in list order whose source, exit time and conditions all agree, at
// most one per call. Nothing is taken during a cross-fade, so a trigger set then stays set until
// the fade is over.
void take_transitions(AnimatorRuntime& rt, std::size_t li) {
  auto& pb = rt.playback[li];
  if (pb.state < 0 || pb.previous >= 0) return;
  const auto& layer = rt.layers[li];
  for (const auto& tr : layer.transitions) {
    if (tr.from >= 0 && tr.from != pb.state) continue;
    // Without this, an any-state transition whose condition stays true would restart its own
    // target again and again.
    if (tr.from < 0 && tr.to == pb.state && !tr.to_self) continue;
    if (tr.exit_time >= 0 &&
        !exit_time_reached(layer.states[static_cast<std::size_t>(pb.state)], pb.time, tr.exit_time))
      continue;
    if (!std::all_of(tr.conditions.begin(), tr.conditions.end(), [&](const auto& c) { return holds(rt, c); }))
      continue;
    // Triggers are used up only by the transition that is taken. Clearing them while testing would
    // lose a trigger whenever another condition failed.
    for (const auto& c : tr.conditions)
      if (rt.parameter_types[static_cast<std::size_t>(c.parameter)] == AnimatorParameterType::Trigger)
        rt.parameters[static_cast<std::size_t>(c.parameter)] = 0;
    detail::enter_state(rt, static_cast<int>(li), tr.to, 0, tr.duration);
    return;
  }
}

// Multiplies the factors, so a negative one plays backwards and two negative ones play forwards.
// An index below 0 means that no parameter scales the state.
float rate_of(const AnimatorRuntime& rt, float state_speed, int speed_parameter, float animator_speed) {
  float rate = animator_speed * state_speed;
  if (speed_parameter >= 0) rate *= rt.parameters[static_cast<std::size_t>(speed_parameter)];
  return rate;
}

float state_rate(const AnimatorRuntime& rt, const CompiledState& s, float animator_speed) {
  return rate_of(rt, s.data->speed, s.speed_parameter, animator_speed);
}

// Whether an animator outlived the events it sent. The handle is taken before the first event
// is sent: most frames send none, and taking one costs two atomic operations.
class AliveWatch {
 public:
  explicit AliveWatch(Animator& self) : self_(self) {}
  // Must be called before an event is sent, while the animator surely exists; later calls do
  // nothing. Until then `alive` answers true, as no handler has run that could destroy it.
  void arm() {
    if (armed_) return;
    handle_ = Handle<Animator>(&self_);
    armed_ = true;
  }
  bool alive() const { return !armed_ || static_cast<bool>(handle_); }

 private:
  Animator& self_;
  Handle<Animator> handle_;
  bool armed_ = false;
};

// Fires the events of one state passed while its time went from `a` to `b`. An event handler
// may destroy the animator, swap its controller or change the layer's state: then the rest of
// this frame's events of that layer are dropped and false is returned.
class EventFirer {
 public:
  // Notes the build and generation at the start, which `still_valid` compares after each handler.
  // Create it after transitions have been taken, since entering a state changes the generation.
  EventFirer(Animator& self, AliveWatch& alive, AnimatorRuntime& rt, std::size_t layer)
      : self_(self), alive_(alive), rt_(rt), build_(rt.build), layer_(layer),
        generation_(rt.playback[layer].generation) {}

  // Windows include their start and not their end, so an event on the border of two frames isn't
  // fired twice. With a looping length of 2 and an event at 0.5, going from 1.9 to 2.6 covers
  // cycles 0 and 1 and fires the event at 2.5. Playing backwards mirrors this, in falling order.
  bool fire(const CompiledState& s, double a, double b) {
    if (s.events.empty() || a == b) return true;
    const double length = s.length;
    const auto& events = s.events;
    const auto& at_in_clip = s.event_times;
    const std::size_t n = events.size();
    if (s.loop) {
      const bool forward = b > a;
      long k0 = whole_cycles(a / length);
      long k1 = whole_cycles(b / length);
      if (forward) {
        // On a huge jump only the latest cycles are kept: with `k1` at 5000, `k0` is raised to
        // 4000.
        k0 = std::max(k0, k1 - kMaxCyclesPerFrame);
        for (long k = k0; k <= k1; ++k)
          for (std::size_t i = 0; i < n; ++i) {
            const double at = static_cast<double>(k) * length + at_in_clip[i];
            if (at >= a && at < b && !send(*events[i])) return false;
          }
      } else {
        k1 = std::max(k1, k0 - kMaxCyclesPerFrame);
        for (long k = k0; k >= k1; --k)
          for (std::size_t i = n; i-- > 0;) {
            const double at = static_cast<double>(k) * length + at_in_clip[i];
            if (at <= a && at > b && !send(*events[i])) return false;
          }
      }
      return true;
    }
    // A clip that does not loop fires its events once, those at its end when it gets there.
    const double ca = std::clamp(a, 0.0, length), cb = std::clamp(b, 0.0, length);
    if (b > a) {
      // A clip already at its end has fired everything, so staying there must not fire the last
      // events each frame.
      if (ca >= length) return true;
      for (std::size_t i = 0; i < n; ++i) {
        const double at = at_in_clip[i];
        // When the end is reached, the upper limit is dropped; otherwise an event placed exactly
        // at the clip's length would never pass `at < cb`.
        if (at >= ca && (at < cb || cb >= length) && !send(*events[i])) return false;
      }
    } else {
      if (ca <= 0) return true;
      for (std::size_t i = n; i-- > 0;) {
        const double at = at_in_clip[i];
        if (at <= ca && (at > cb || cb <= 0) && !send(*events[i])) return false;
      }
    }
    return true;
  }

 private:
  // Returns whether firing may go on. An operation nobody handles is warned about once, then
  // remembered in `silent_events` so it doesn't fill the log every cycle.
  bool send(const AnimationEvent& e) {
    alive_.arm();
    if (!self_.object().send(e.operation)) {
      // Nothing ran, so the runtime is as it was.
      auto& silent = rt_.silent_events;
      if (std::find(silent.begin(), silent.end(), e.operation) == silent.end()) {
        silent.push_back(e.operation);
        Debug::warning("animator on '" + self_.object().name + "': no component has the operation '" + e.operation +
                       "' of an event");
      }
      return true;
    }
    return still_valid();
  }

 public:
  bool still_valid() const {
    // The order matters: `rt_` may only be read if the animator lives, and the layer index only
    // fits if the runtime wasn't rebuilt.
    return alive_.alive() && rt_.build == build_ && rt_.playback[layer_].generation == generation_;
  }
  bool animator_alive() const { return alive_.alive() && rt_.build == build_; }

 private:
  Animator& self_;
  AliveWatch& alive_;
  AnimatorRuntime& rt_;
  std::uint32_t build_;
  std::size_t layer_;
  std::uint32_t generation_;
};
}  // namespace

void Animator::advance(float dt) { step(dt, true); }

// For each layer this takes a transition, moves the time, fires the events passed and ends a
// finished fade; the pose comes after all layers. Handlers can run in the middle, so everything
// read after an event depends on the checks that `EventFirer` makes.
void Animator::step(float dt, bool pose) {
  AnimatorRuntime& rt = runtime();
  if (rt.layers.empty()) return;
  if (!rt.targets_bound) detail::bind_targets(rt, object());
  const std::uint32_t build = rt.build;
  AliveWatch alive(*this);
  for (std::size_t li = 0; li < rt.layers.size(); ++li) {
    auto& pb = rt.playback[li];
    if (pb.quiet && pb.previous < 0) {
      // No transition to check, no cross-fade and no event to fire: only the time moves, as the
      // long way below would move it.
      pb.time += static_cast<double>(dt) * rate_of(rt, pb.state_speed, pb.speed_parameter, speed);
      continue;
    }
    // Runs before the time moves, so a state entered now starts at 0 and already advances by this
    // frame's `dt`.
    take_transitions(rt, li);
    if (pb.state < 0) continue;
    const auto& states = rt.layers[li].states;
    const CompiledState& current = states[static_cast<std::size_t>(pb.state)];
    const double t0 = pb.time;
    pb.time += static_cast<double>(dt) * state_rate(rt, current, speed);
    const double t1 = pb.time;
    const bool fading = pb.previous >= 0;
    double p0 = 0, p1 = 0;
    if (fading) {
      const CompiledState& previous = states[static_cast<std::size_t>(pb.previous)];
      p0 = pb.previous_time;
      pb.previous_time += static_cast<double>(dt) * state_rate(rt, previous, speed);
      p1 = pb.previous_time;
      pb.fade_elapsed += dt;
    }
    // A layer without weight keeps its time moving but sends no events.
    if (pb.weight > 0) {
      EventFirer firer(*this, alive, rt, li);
      const int previous_index = pb.previous;
      // The outgoing state's events go first. On false, a lost animator or runtime ends the whole
      // step without touching either again, while a mere change of state ends only this layer's
      // turn.
      if (fading && !firer.fire(states[static_cast<std::size_t>(previous_index)], p0, p1)) {
        if (!firer.animator_alive()) return;
        continue;
      }
      if (!firer.fire(current, t0, t1)) {
        if (!firer.animator_alive()) return;
        continue;
      }
    }
    // Comes after the events, so the outgoing state still fires those of the frame in which its
    // fade ends.
    if (pb.previous >= 0 && pb.fade_elapsed >= pb.fade_duration) pb.previous = -1;
  }
  if (!alive.alive() || rt.build != build) return;
  if (pose || always_pose) write_pose();
  else rt.pose_pending = true;
}

}  // namespace mf
