// Resolving a controller's names to indices, and its tracks to transforms.
#include <algorithm>

#include "platform/backends/anim/animator_runtime.h"
#include "platform/log.h"

namespace mf::detail {

namespace {
constexpr float kShortestClip = 1e-4f;  // seconds; keeps zero-length clips from dividing by 0

// Gives the position of the first item whose name matches, so of two items with the same name the
// later one can't be reached by name. An unknown name gives -1, which callers must test before
// using the result as an index.
template <class T>
int index_by_name(const std::vector<T>& items, std::string_view name) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}

bool numeric(AnimatorParameterType t) { return t == AnimatorParameterType::Int || t == AnimatorParameterType::Float; }

// Compiles one transition; false (and a warning) if it names something that does not exist.
bool compile_transition(const AnimatorTransition& src, const AnimatorLayer& layer, const AnimatorController& ctrl,
                        const std::string& where, CompiledTransition& out) {
  const bool any = src.from == kAnyState;
  // Any-state transitions carry -1 as their source, the same value a failed lookup gives, which is
  // why the check below asks `any` before it treats -1 as missing.
  out.from = any ? -1 : index_by_name(layer.states, src.from);
  out.to = index_by_name(layer.states, src.to);
  if ((!any && out.from < 0) || out.to < 0) {
    Debug::warning(where + ": transition '" + src.from + "' -> '" + src.to + "' names a missing state");
    return false;
  }
  for (const auto& c : src.conditions) {
    const int p = index_by_name(ctrl.parameters, c.parameter);
    if (p < 0) {
      Debug::warning(where + ": transition '" + src.from + "' -> '" + src.to + "' tests missing parameter '" +
                     c.parameter + "'");
      return false;
    }
    const auto type = ctrl.parameters[static_cast<std::size_t>(p)].type;
    const bool flag_test = c.mode == ConditionMode::IsTrue || c.mode == ConditionMode::IsFalse;
    // The two sides are equal exactly when the kinds clash: a true/false test on an Int or Float,
    // or a comparison on a Bool or Trigger.
    if (flag_test == numeric(type)) {
      Debug::warning(where + ": transition '" + src.from + "' -> '" + src.to + "' tests parameter '" +
                     c.parameter + "' with a test of the wrong kind");
      return false;
    }
    out.conditions.push_back({p, c.mode, c.threshold});
  }
  // Negative exit times are raised to 0 because -1 is kept to mean that there is none. An exit
  // time of -0.5 becomes 0 and so counts as reached at once.
  out.exit_time = src.exit_time ? std::max(*src.exit_time, 0.0f) : -1.0f;
  // Without conditions nor exit time it would fire every frame: wait for the end instead.
  if (out.conditions.empty() && out.exit_time < 0) out.exit_time = 1;
  out.duration = std::max(src.duration, 0.0f);
  out.to_self = src.can_transition_to_self;
  return true;
}
}  // namespace

void build_runtime(AnimatorRuntime& rt, std::shared_ptr<const AnimatorController> controller,
                   const GameObject& owner) {
  // The count survives the reset below and goes up by one, so that code holding the old number,
  // such as `step` in the middle of sending events, can tell that the runtime was rebuilt under
  // it.
  const std::uint32_t build = rt.build + 1;
  rt = AnimatorRuntime{};
  rt.build = build;
  // The runtime shares ownership of the controller. The states, events and tracks compiled here
  // are raw pointers into it, so they stay valid just as long as this pointer is held.
  rt.controller = std::move(controller);
  if (!rt.controller) return;
  const AnimatorController& ctrl = *rt.controller;
  const std::string where = "animator on '" + owner.name + "'";

  for (const auto& p : ctrl.parameters) {
    rt.parameter_types.push_back(p.type);
    float v = p.default_value;
    // Every parameter is stored as a float: flags become exactly 0 or 1, and an Int loses its
    // fraction towards zero, so 2.9 becomes 2 and -2.9 becomes -2.
    if (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger) v = v != 0 ? 1.0f : 0.0f;
    if (p.type == AnimatorParameterType::Int) v = static_cast<float>(static_cast<int>(v));
    rt.parameters.push_back(v);
  }

  for (const auto& layer : ctrl.layers) {
    CompiledLayer out;
    for (const auto& s : layer.states) {
      CompiledState cs;
      cs.data = &s;
      cs.length = std::max(s.clip.length, kShortestClip);
      for (const auto& e : s.clip.events) cs.events.push_back(&e);
      // The stable sort keeps events of equal time in the order the clip lists them. `event_times`
      // is filled from the sorted list, so both vectors share one index, and clamping can't
      // disturb the order.
      std::stable_sort(cs.events.begin(), cs.events.end(),
                       [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
      cs.loop = s.clip.loop;
      for (const AnimationEvent* e : cs.events)
        cs.event_times.push_back(std::clamp<double>(e->time, 0, static_cast<double>(cs.length)));
      if (!s.speed_parameter.empty()) {
        cs.speed_parameter = index_by_name(ctrl.parameters, s.speed_parameter);
        // A parameter that exists but isn't a Float is treated like a missing one: the state still
        // plays, only without the extra speed factor.
        if (cs.speed_parameter >= 0 &&
            ctrl.parameters[static_cast<std::size_t>(cs.speed_parameter)].type != AnimatorParameterType::Float)
          cs.speed_parameter = -1;
        if (cs.speed_parameter < 0)
          Debug::warning(where + ": state '" + s.name + "' has no float parameter '" + s.speed_parameter +
                         "' for its speed");
      }
      out.states.push_back(std::move(cs));
    }
    // Any-state transitions are checked before those of the current state.
    for (int pass = 0; pass < 2; ++pass)
      for (const auto& t : layer.transitions) {
        if ((t.from == kAnyState) != (pass == 0)) continue;
        CompiledTransition ct;
        // A transition that fails to compile is left out alone; the rest of the layer still works.
        // Since the first match wins at run time, the order of this list is the order of priority.
        if (compile_transition(t, layer, ctrl, where, ct)) out.transitions.push_back(std::move(ct));
      }
    if (!layer.states.empty()) {
      // An empty name picks the first state, and so does a name that isn't found, after a warning.
      out.default_state = layer.default_state.empty() ? 0 : index_by_name(layer.states, layer.default_state);
      if (out.default_state < 0) {
        Debug::warning(where + ": layer '" + layer.name + "' has no default state '" + layer.default_state + "'");
        out.default_state = 0;
      }
    }
    rt.layers.push_back(std::move(out));
    // Playback entries run parallel to the layers, one for each at the same index. `note_state`
    // copies facts about the current state, so `pb.state` must be set before it is called.
    LayerPlayback pb;
    pb.weight = layer.weight;
    pb.state = rt.layers.back().default_state;
    note_state(rt.layers.back(), pb);
    rt.playback.push_back(pb);
  }
}

namespace {
// Puts the channels of one target next to each other, so that writing the pose looks each
// target up once (a lookup reads memory of its own for every part of every unit).
void group_channels_by_target(AnimatorRuntime& rt) {
  const std::size_t n = rt.channels.size();
  std::vector<int> moved_to(n, -1);
  std::vector<Channel> grouped;
  grouped.reserve(n);
  for (std::size_t first = 0; first < n; ++first) {
    if (moved_to[first] >= 0) continue;
    for (std::size_t c = first; c < n; ++c)
      if (moved_to[c] < 0 && rt.channels[c].target == rt.channels[first].target) {
        moved_to[c] = static_cast<int>(grouped.size());
        grouped.push_back(rt.channels[c]);
        grouped.back().same_target_as_previous = c != first;
      }
  }
  rt.channels = std::move(grouped);
  for (auto& layer : rt.layers)
    for (auto& state : layer.states)
      for (auto& binding : state.tracks) binding.channel = moved_to[static_cast<std::size_t>(binding.channel)];
}
}  // namespace

// Finds the object each track drives and gives every pair of object and property one channel, then
// records the transforms as they stand now as the rest pose. The states must already be compiled;
// `step` calls this before the first time it moves a runtime with layers.
void bind_targets(AnimatorRuntime& rt, GameObject& owner) {
  rt.targets_bound = true;
  rt.channels.clear();
  const std::string where = "animator on '" + owner.name + "'";
  for (auto& layer : rt.layers)
    for (auto& state : layer.states) {
      state.tracks.clear();
      for (const auto& track : state.data->clip.tracks) {
        // An empty path means the owner itself. A path that finds nothing drops only that track,
        // and the state's other tracks are still bound.
        GameObject* target = track.path.empty() ? &owner : owner.find_child(track.path);
        if (!target) {
          Debug::warning(where + ": clip '" + state.data->clip.name + "' animates missing '" + track.path + "'");
          continue;
        }
        int channel = -1;
        // Tracks of different states that drive the same property of the same object share a
        // channel, which is what lets a cross-fade blend them value by value.
        for (std::size_t c = 0; c < rt.channels.size(); ++c)
          if (rt.channels[c].target.get() == target && rt.channels[c].property == track.property) {
            channel = static_cast<int>(c);
            break;
          }
        if (channel < 0) {
          channel = static_cast<int>(rt.channels.size());
          rt.channels.push_back({Handle<GameObject>(target), track.property});
        }
        TrackBinding binding;
        binding.track = &track;
        binding.channel = channel;
        prepare_slopes(binding);
        if (track.property == TrackProperty::LocalRotation) prepare_rotation(binding);
        state.tracks.push_back(std::move(binding));
      }
    }
  // This renumbers the channels, so it has to come before the still-channel lists and the rest
  // pose, which are both indexed by channel.
  group_channels_by_target(rt);
  // A count that differs from the real one makes the next `write_pose` look up the objects of the
  // new channels.
  rt.deaths_seen = ~std::uint64_t{0};
  for (auto& layer : rt.layers)
    for (auto& state : layer.states) {
      // Lists, for each state, the channels it has no track for. `apply_pose` puts these back to
      // rest when it skips the full blend.
      std::vector<bool> animated(rt.channels.size(), false);
      for (const auto& binding : state.tracks) animated[static_cast<std::size_t>(binding.channel)] = true;
      state.still_channels.clear();
      for (std::size_t c = 0; c < animated.size(); ++c)
        if (!animated[c]) state.still_channels.push_back(c);
    }
  rt.rest.assign(rt.channels.size(), PoseValue{});
  for (std::size_t c = 0; c < rt.channels.size(); ++c) {
    const Transform& t = rt.channels[c].target->transform();
    switch (rt.channels[c].property) {
      case TrackProperty::LocalPosition: rt.rest[c].vector = t.local_position; break;
      case TrackProperty::LocalRotation: rt.rest[c].rotation = t.local_rotation; break;
      case TrackProperty::LocalScale: rt.rest[c].vector = t.local_scale; break;
    }
  }
  // Gives the working buffers their full size here, so that blending can copy into them by index
  // each frame.
  rt.pose = rt.rest;
  rt.fading_out = rt.rest;
  rt.fading_in = rt.rest;
}

}  // namespace mf::detail
