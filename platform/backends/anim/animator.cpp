// The Animator's public operations: states, parameters and layers by name.
#include <algorithm>

#include "platform/backends/anim/animator_runtime.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/time.h"

namespace mf {

using detail::AnimatorRuntime;

Animator::Animator() : runtime_(std::make_unique<AnimatorRuntime>()) {
  // Without an engine system_ stays null, so uses of it elsewhere test it first; such an animator
  // moves only when advanced by hand.
  if (Engine::exists()) Engine::current().animation().add(*this);
}

// The sample cache goes by track, and this animator may hold the last reference to the controller
// owning those tracks, so the cache is told to forget before they can be freed.
Animator::~Animator() {
  if (AnimationSystem* system = system_) {
    system->samples_->forget();
    system->remove(*this);
  }
}

// Public operations come through here, so a newly assigned controller takes effect at the next
// call. The test compares pointers: only assigning a different controller object triggers a
// rebuild.
AnimatorRuntime& Animator::runtime() const {
  AnimatorRuntime& rt = *runtime_;
  if (rt.controller != controller) {
    // The new controller's rest pose is read from the parts: they show the old one's pose first.
    if (rt.pose_pending) write_pose();
    // Must come before the rebuild, which may release the old controller and with it the tracks
    // that the cached samples belong to.
    if (system_) system_->samples_->forget();
    detail::build_runtime(rt, controller, object());
  }
  return rt;
}

void Animator::write_pose() const {
  detail::apply_pose(*runtime_, system_ ? system_->samples_.get() : nullptr);
}

// Uses runtime_ directly rather than runtime(), so it poses the state already built and never
// switches to a newly assigned controller.
void Animator::pose_now() {
  if (runtime_->pose_pending) write_pose();
}

bool Animator::pose_pending() const { return runtime_->pose_pending; }

namespace {
void warn(const Animator& a, const std::string& what) {
  Debug::warning("animator on '" + a.object().name + "': " + what);
}

// The first match wins if names repeat. `layer` is not checked here, so callers must pass a valid
// index.
int find_state(const AnimatorRuntime& rt, std::size_t layer, std::string_view name) {
  const auto& states = rt.layers[layer].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].data->name == name) return static_cast<int>(i);
  return -1;
}

// Dereferences rt.controller, so callers test it for null first.
int find_parameter(const AnimatorRuntime& rt, std::string_view name) {
  const auto& params = rt.controller->parameters;
  for (std::size_t i = 0; i < params.size(); ++i)
    if (params[i].name == name) return static_cast<int>(i);
  return -1;
}

const char* type_name(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

// Index of a parameter of the wanted type, or -1 after a warning.
int parameter_of(const Animator& a, const AnimatorRuntime& rt, std::string_view name, AnimatorParameterType type) {
  // Having no controller is treated like an unknown name: one warning and -1.
  const int p = rt.controller ? find_parameter(rt, name) : -1;
  if (p < 0) {
    warn(a, "no parameter '" + std::string(name) + "'");
    return -1;
  }
  // Types must match exactly, with no conversion: set_float on an Int parameter warns and leaves
  // the value alone.
  if (rt.parameter_types[static_cast<std::size_t>(p)] != type) {
    warn(a, "parameter '" + std::string(name) + "' is a " + type_name(rt.parameter_types[static_cast<std::size_t>(p)]) +
                ", not a " + type_name(type));
    return -1;
  }
  return p;
}

bool layer_ok(const Animator& a, const AnimatorRuntime& rt, int layer) {
  if (layer >= 0 && layer < static_cast<int>(rt.layers.size())) return true;
  warn(a, "no layer " + std::to_string(layer));
  return false;
}

// Resolves (state, layer) for play: layer -1 searches every layer. False after a warning.
bool resolve_state(const Animator& a, const AnimatorRuntime& rt, std::string_view state, int& layer, int& index) {
  if (layer == -1) {
    // Layers are tried in order, so the lowest one having the state wins. `layer` is overwritten
    // only on success.
    for (std::size_t l = 0; l < rt.layers.size(); ++l)
      if ((index = find_state(rt, l, state)) >= 0) {
        layer = static_cast<int>(l);
        return true;
      }
    warn(a, "no state '" + std::string(state) + "' on any layer");
    return false;
  }
  if (!layer_ok(a, rt, layer)) return false;
  index = find_state(rt, static_cast<std::size_t>(layer), state);
  if (index >= 0) return true;
  warn(a, "no state '" + std::string(state) + "' on layer " + std::to_string(layer));
  return false;
}
}  // namespace

void Animator::play(std::string_view state, int layer, float normalized_time) {
  AnimatorRuntime& rt = runtime();
  int index = -1;
  if (!resolve_state(*this, rt, state, layer, index)) return;
  pose_now();  // the parts show the state being left, as on a drawn frame
  const auto& s = rt.layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(index)];
  // Turns loops into seconds: 0.5 on a 2 s clip starts at 1 s, and 1.5 starts at 3 s, inside the
  // second loop. The last argument is the fade duration, 0 for a cut.
  detail::enter_state(rt, layer, index, static_cast<double>(normalized_time) * s.length, 0);
}

void Animator::cross_fade(std::string_view state, float duration, int layer) {
  AnimatorRuntime& rt = runtime();
  int index = -1;
  if (!resolve_state(*this, rt, state, layer, index)) return;
  // A pose still owed must be written from the old state, because enter_state changes what the
  // runtime would produce.
  pose_now();
  // A negative duration becomes 0, which is a cut, the same as play() from the start.
  detail::enter_state(rt, layer, index, 0, std::max(duration, 0.0f));
}

void Animator::set_bool(std::string_view name, bool value) {
  AnimatorRuntime& rt = runtime();
  const int p = parameter_of(*this, rt, name, AnimatorParameterType::Bool);
  // Every parameter type shares one float array, with bools and triggers held as 0 or 1.
  if (p >= 0) rt.parameters[static_cast<std::size_t>(p)] = value ? 1.0f : 0.0f;
}

bool Animator::get_bool(std::string_view name) const {
  AnimatorRuntime& rt = runtime();
  const int p = parameter_of(*this, rt, name, AnimatorParameterType::Bool);
  return p >= 0 && rt.parameters[static_cast<std::size_t>(p)] != 0;
}

void Animator::set_integer(std::string_view name, int value) {
  AnimatorRuntime& rt = runtime();
  const int p = parameter_of(*this, rt, name, AnimatorParameterType::Int);
  // A float holds whole numbers exactly only up to 16777216 in size; 16777217 would read back as
  // 16777216.
  if (p >= 0) rt.parameters[static_cast<std::size_t>(p)] = static_cast<float>(value);
}

int Animator::get_integer(std::string_view name) const {
  AnimatorRuntime& rt = runtime();
  const int p = parameter_of(*this, rt, name, AnimatorParameterType::Int);
  return p >= 0 ? static_cast<int>(rt.parameters[static_cast<std::size_t>(p)]) : 0;
}

void Animator::set_float(std::string_view name, float value) {
  AnimatorRuntime& rt = runtime();
  const int p = parameter_of(*this, rt, name, AnimatorParameterType::Float);
  if (p >= 0) rt.parameters[static_cast<std::size_t>(p)] = value;
}

float Animator::get_float(std::string_view name) const {
  AnimatorRuntime& rt = runtime();
  const int p = parameter_of(*this, rt, name, AnimatorParameterType::Float);
  return p >= 0 ? rt.parameters[static_cast<std::size_t>(p)] : 0.0f;
}

void Animator::set_trigger(std::string_view name) {
  AnimatorRuntime& rt = runtime();
  const int p = parameter_of(*this, rt, name, AnimatorParameterType::Trigger);
  // A trigger is a flag and not a count: setting it twice before a transition consumes it has the
  // effect of setting it once.
  if (p >= 0) rt.parameters[static_cast<std::size_t>(p)] = 1;
}

void Animator::reset_trigger(std::string_view name) {
  AnimatorRuntime& rt = runtime();
  const int p = parameter_of(*this, rt, name, AnimatorParameterType::Trigger);
  if (p >= 0) rt.parameters[static_cast<std::size_t>(p)] = 0;
}

bool Animator::has_parameter(std::string_view name) const {
  const AnimatorRuntime& rt = runtime();
  // Calls find_parameter directly rather than parameter_of, so a missing name gives false without
  // a warning.
  return rt.controller && find_parameter(rt, name) >= 0;
}

void Animator::set_layer_weight(int layer, float weight) {
  AnimatorRuntime& rt = runtime();
  if (!layer_ok(*this, rt, layer)) return;
  // The weight alters the blend, so a pose still owed is written with the old weight first.
  pose_now();
  rt.playback[static_cast<std::size_t>(layer)].weight = weight;
}

float Animator::get_layer_weight(int layer) const {
  const AnimatorRuntime& rt = runtime();
  return layer_ok(*this, rt, layer) ? rt.playback[static_cast<std::size_t>(layer)].weight : 0.0f;
}

int Animator::layer_count() const { return static_cast<int>(runtime().layers.size()); }

int Animator::layer_index(std::string_view name) const {
  const AnimatorRuntime& rt = runtime();
  if (rt.controller) {
    const auto& layers = rt.controller->layers;
    for (std::size_t i = 0; i < layers.size(); ++i)
      if (layers[i].name == name) return static_cast<int>(i);
  }
  warn(*this, "no layer '" + std::string(name) + "'");
  return -1;
}

// The view refers to the state's own name and not to a copy, so it must not be kept after the
// controller is replaced or freed.
std::string_view Animator::current_state(int layer) const {
  const AnimatorRuntime& rt = runtime();
  if (!layer_ok(*this, rt, layer)) return {};
  const auto& pb = rt.playback[static_cast<std::size_t>(layer)];
  if (pb.state < 0) return {};
  return rt.layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(pb.state)].data->name;
}

float Animator::normalized_time(int layer) const {
  const AnimatorRuntime& rt = runtime();
  if (!layer_ok(*this, rt, layer)) return 0;
  const auto& pb = rt.playback[static_cast<std::size_t>(layer)];
  if (pb.state < 0) return 0;
  const auto& s = rt.layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(pb.state)];
  // The inverse of the conversion in play(). The time is not wrapped to one loop, so 3 s into a 2
  // s clip gives 1.5.
  return static_cast<float>(pb.time / s.length);
}

bool Animator::in_transition(int layer) const {
  const AnimatorRuntime& rt = runtime();
  // `previous` is the state being faded out, and is negative when no cross-fade runs.
  return layer_ok(*this, rt, layer) && rt.playback[static_cast<std::size_t>(layer)].previous >= 0;
}

bool Animator::has_state(std::string_view name) const {
  const AnimatorRuntime& rt = runtime();
  for (std::size_t l = 0; l < rt.layers.size(); ++l)
    if (find_state(rt, l, name) >= 0) return true;
  return false;
}

std::vector<Animator::ParameterValue> Animator::parameter_values() const {
  const AnimatorRuntime& rt = runtime();
  std::vector<ParameterValue> out;
  if (!rt.controller) return out;
  // The three arrays run in parallel, one entry per parameter. The names are views into the
  // controller, so the result should not outlive it.
  for (std::size_t i = 0; i < rt.parameters.size(); ++i)
    out.push_back({rt.controller->parameters[i].name, rt.parameter_types[i], rt.parameters[i]});
  return out;
}

void Animator::on_enable() {
  // Kept on the animator as well as in the system's marks, because add() and the compaction in
  // update() set the marks from it.
  live_ = true;
  if (system_) system_->live_.set(slot_, true);
}

void Animator::on_disable() {
  live_ = false;
  // Only the mark is cleared. The slot stays, so the animator keeps its place in creation order
  // when it is enabled again.
  if (system_) system_->live_.set(slot_, false);
}

void Animator::rebind_targets() {
  AnimatorRuntime& rt = runtime();
  if (rt.layers.empty()) return;
  // The rest pose is captured again from the parts, so they must show the current pose.
  pose_now();
  detail::bind_targets(rt, object());
}

// ---------------------------------------------------------------------------------------------

AnimationSystem::AnimationSystem() : samples_(std::make_unique<detail::SampleCache>()) {}

// Animators may outlive the system; with system_ null their destructors and enable hooks no longer
// reach into it.
AnimationSystem::~AnimationSystem() {
  for (Animator* a : animators_)
    if (a) a->system_ = nullptr;
}

void AnimationSystem::add(Animator& animator) {
  animator.system_ = this;
  // slot_ is the animator's index in animators_ and in live_, and the two must stay in step.
  animator.slot_ = animators_.size();
  animators_.push_back(&animator);
  live_.set(animator.slot_, animator.live_);
}

// The entry is nulled rather than erased, because an event may destroy an animator while update()
// walks the list by index, and erasing would shift the later slots. dead_ counts the nulls so that
// animator_count() stays right until update() compacts.
void AnimationSystem::remove(Animator& animator) {
  if (animator.slot_ < animators_.size() && animators_[animator.slot_] == &animator) {
    animators_[animator.slot_] = nullptr;
    live_.set(animator.slot_, false);
    ++dead_;
  }
  animator.system_ = nullptr;
}

void AnimationSystem::update(float dt, bool pose) {
  updating_ = true;
  // Without an engine there is no real-time clock to ask, so unscaled animators use the given dt
  // too.
  const float real_dt = Engine::exists() ? Time::unscaled_delta_time() : dt;
  // Animators created by events start next frame. The marks are read afresh at every step: an
  // event may show or hide animators further on.
  const std::size_t n = animators_.size();
  for (std::size_t i = live_.next(0, n); i < n; i = live_.next(i + 1, n)) {
    // Indexed afresh at each step, since an animator created by an event can make the vector
    // reallocate.
    Animator* a = animators_[i];
    if (a && a->active_and_enabled()) a->step(a->unscaled_time ? real_dt : dt, pose);
  }
  updating_ = false;
  if (dead_ > 0) {
    // Compaction waits until the walk is over. std::erase keeps the order, so creation order
    // survives: from {A, null, C}, C moves from slot 2 to slot 1.
    std::erase(animators_, nullptr);
    // The marks still follow the old slots, so they are cleared and rebuilt from each animator's
    // live_; otherwise slot 2 in that example could stay marked with nothing behind it.
    live_.clear();
    for (std::size_t i = 0; i < animators_.size(); ++i) {
      animators_[i]->slot_ = i;
      live_.set(i, animators_[i]->live_);
    }
    dead_ = 0;
  }
}

void AnimationSystem::pose_all() {
  // Destroyed animators remain as nulls until the next update(), hence the test. The loop holds
  // iterators into animators_, so no animator may be created while it runs.
  for (Animator* a : animators_)
    if (a) a->pose_now();
}

}  // namespace mf
