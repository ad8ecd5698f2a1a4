/*
 * Owns the engine state and drives a frame through fixed phases: input, queued work, physics,
 * starts, updates, routines, delayed calls, navigation, animation, tweens, rendering and cleanup.
 * One engine exists at a time and is reached through a global pointer, which state() and
 * Engine::current() read. Components pass from the start queue to the updater list, while
 * destruction and scene loads are put off to the end of the frame, when no phase is walking the
 * lists.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/animation.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/backends/core/engine_state.h"
#include "platform/haptics.h"
#include "platform/main_queue.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/screen.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace mf {

namespace core {
void run_routine_phase();
void run_delayed_calls();
void drop_all_routines();
void apply_input_events(InputState& input);
}  // namespace core

namespace {
Engine* g_current = nullptr;
}

EngineState& state() {
  assert(g_current && "no engine exists");
  return g_current->state();
}
bool has_state() { return g_current != nullptr; }

Engine::Engine(EngineConfig config) : config_(std::move(config)), state_(std::make_unique<EngineState>()) {
  assert(!g_current && "only one engine at a time");
  // Set before the subsystems are made, so that state() already works while they are being
  // constructed.
  g_current = this;
  auto& s = *state_;
  s.rng.seed(config_.seed);
  s.screen_w = config_.screen_width;
  s.screen_h = config_.screen_height;
  s.offline = config_.offline;
  s.wall_clock_start = config_.wall_clock_start.value_or(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  s.persistent_scene = std::make_unique<Scene>("persistent", -2);
  s.prefs = std::make_unique<Prefs>(config_.data_dir);
  s.physics = std::make_unique<PhysicsWorld>();
  s.navigation = std::make_unique<Navigation>();
  s.animation = std::make_unique<AnimationSystem>();
  s.tweens = std::make_unique<TweenSystem>();
  s.ui = std::make_unique<UiSystem>();
  s.audio = std::make_unique<NullAudio>();
  s.haptics = std::make_unique<HapticsSystem>();
}

// Scenes go first, while the subsystems their components may use are still there. The global
// pointer is cleared last, so state() works during the whole teardown.
Engine::~Engine() {
  auto& s = *state_;
  core::Lifecycle::unload_scene(s.active_scene);
  core::Lifecycle::unload_scene(s.persistent_scene);
  core::drop_all_routines();
  s.renderer.reset();
  s.tweens.reset();
  s.animation.reset();
  s.navigation.reset();
  s.physics.reset();
  s.ui.reset();
  s.audio.reset();
  s.haptics.reset();
  s.prefs.reset();
  g_current = nullptr;
}

Engine& Engine::current() {
  assert(g_current && "no engine exists");
  return *g_current;
}
bool Engine::exists() { return g_current != nullptr; }

PhysicsWorld& Engine::physics() { return *state_->physics; }
Navigation& Engine::navigation() { return *state_->navigation; }
AnimationSystem& Engine::animation() { return *state_->animation; }
TweenSystem& Engine::tweens() { return *state_->tweens; }
UiSystem& Engine::ui() { return *state_->ui; }
AudioSystem& Engine::audio() { return *state_->audio; }
HapticsSystem& Engine::haptics() { return *state_->haptics; }
Prefs& Engine::prefs() { return *state_->prefs; }
Renderer* Engine::renderer() { return state_->renderer.get(); }
void Engine::set_renderer(std::unique_ptr<Renderer> renderer) {
  // Has to happen before the renderer is stored: afterwards picture_wanted is true and
  // update_picture returns without doing anything.
  if (renderer) update_picture();
  state_->renderer = std::move(renderer);
}

bool Engine::picture_wanted() const { return state_->renderer || config_.keep_picture; }

// Catches up on posing and picture hooks that are skipped while nobody looks at the frames.
void Engine::update_picture() {
  // Frames that were drawn left nothing undone: doing it again would show a later camera.
  if (picture_wanted()) return;
  state_->animation->pose_all();
  state_->picture_hooks.run_all();
}

Engine::PictureHookId Engine::add_picture_hook(std::function<void()> work) {
  return state_->picture_hooks.add(std::move(work));
}

void Engine::remove_picture_hook(PictureHookId id) { state_->picture_hooks.remove(id); }
void Engine::set_audio(std::unique_ptr<AudioSystem> audio) {
  // Null brings back the silent default, so audio() has an object to refer to.
  state_->audio = audio ? std::move(audio) : std::make_unique<NullAudio>();
}
void Engine::set_haptics(std::unique_ptr<HapticsSystem> haptics) {
  state_->haptics = haptics ? std::move(haptics) : std::make_unique<HapticsSystem>();
}

void Engine::frame() {
  auto& c = state_->clock;
  float real_dt = config_.fixed_frame_time;
  auto now = std::chrono::steady_clock::now();
  // A positive fixed_frame_time replaces the measured time, which makes the clock independent of
  // how fast the machine runs.
  if (real_dt <= 0) {
    real_dt = std::chrono::duration<float>(now - c.last_real).count();
    real_dt = std::clamp(real_dt, 0.0f, 0.1f);  // a stall (debugger, drag of the window) is not a time jump
  }
  c.last_real = now;
  c.frame += 1;
  c.unscaled_delta = real_dt;
  // The scale affects delta and time but not their unscaled twins, so with a scale of 0 the game
  // clock stands still while unscaled time goes on.
  c.delta = real_dt * c.scale;
  c.unscaled_time += real_dt;
  c.time += c.delta;

  phase_input();
  phase_main_thread_work();
  phase_physics(c.delta);
  phase_start();
  phase_update();
  phase_routines();
  phase_delayed_calls();
  phase_navigation(c.delta);
  phase_animation(c.delta);
  phase_tweens(c.delta);
  phase_render();
  phase_end_of_frame();
}

void Engine::run_frames(int count) {
  for (int i = 0; i < count && !App::stop_signal(); ++i) frame();
}

// Runs at least one frame. The small slack keeps rounding in the summed frame times from costing
// an extra frame. A scale of zero ends the loop, since the clock would not reach the end.
void Engine::run_seconds(double seconds) {
  double end = state_->clock.time + seconds - 1e-9;
  do frame();
  while (state_->clock.time < end && state_->clock.scale > 0 && !App::stop_signal());
}

// A load happens at the end of a frame and records that frame's number, so this turns true with
// the next frame.
bool Engine::scene_shown() const { return state_->clock.frame > state_->clock.scene_loaded_at; }

void Engine::phase_input() {
  core::apply_input_events(state_->input);
  state_->ui->process_input();
}

void Engine::phase_main_thread_work() { main_thread_queue().drain(); }

void Engine::phase_physics(float dt) { state_->physics->simulate(dt); }

// Starts waiting components that are shown and enabled, and puts the others back in the queue. The
// two vectors trade places, so a component queued by a start() call lands in to_start and waits
// for the next frame without disturbing this loop.
void Engine::phase_start() {
  auto& s = *state_;
  if (s.to_start.empty()) return;
  // Components that wait to be shown go round every frame: swapped, not reallocated.
  auto& batch = s.starting;
  batch.swap(s.to_start);
  s.to_start.clear();
  for (auto& h : batch) {
    Component* comp = h.get();
    // Skips components that died or were started since they were queued.
    if (!comp || comp->started_ || comp->destroyed_) continue;
    if (!comp->active_and_enabled()) {
      s.to_start.push_back(std::move(h));  // starts when it is first shown and enabled
      continue;
    }
    // Marked as started before start() runs, so the component is not started again if that call
    // leads to another queue entry.
    comp->started_ = true;
    core::Lifecycle::mark_updating(*comp);
    comp->start();
  }
  batch.clear();
}

void Engine::phase_update() {
  auto& list = state_->updaters;
  const std::size_t n = list.size();  // components added now wait for their start next frame
  // The marks are read afresh at every step: an update may show or hide what comes after it, or
  // attach a renderer.
  for (std::size_t i = state_->next_live(0, n, picture_wanted()); i < n;
       i = state_->next_live(i + 1, n, picture_wanted())) {
    // Looked up by index for each step, because an update may add components and make the list
    // reallocate.
    Component* comp = list[i].component;
    assert(comp && comp->started_ && comp->enabled_ && comp->object_->active_in_hierarchy());
    comp->update();
  }
}

void Engine::phase_routines() { core::run_routine_phase(); }

void Engine::phase_delayed_calls() { core::run_delayed_calls(); }

void Engine::phase_navigation(float dt) { state_->navigation->update(dt); }

void Engine::phase_animation(float dt) { state_->animation->update(dt, picture_wanted()); }

void Engine::phase_tweens(float dt) { state_->tweens->update(dt); }

void Engine::phase_render() {
  if (state_->renderer) state_->renderer->render();
  // Audio is updated without a renderer too.
  state_->audio->update();
}

// Runs destruction, list compaction and a pending scene load, in that order.
void Engine::phase_end_of_frame() {
  auto& s = *state_;
  if (!s.component_destroy_queue.empty()) {
    // The queue is moved out before the loop, so whatever a destruction queues goes into the
    // emptied list and waits for the next frame.
    auto batch = std::move(s.component_destroy_queue);
    s.component_destroy_queue.clear();
    for (auto& h : batch)
      if (Component* comp = h.get()) core::Lifecycle::destroy_component_now(*comp);
  }
  if (!s.destroy_queue.empty()) {
    auto batch = std::move(s.destroy_queue);
    s.destroy_queue.clear();
    for (auto& h : batch) {
      GameObject* o = h.get();
      if (!o) continue;
      // Objects whose time has not come go back into the queue. The slack absorbs rounding in the
      // clock.
      if (o->destroy_at_ <= s.clock.time + 1e-9)
        core::Lifecycle::destroy_object_now(*o);
      else
        s.destroy_queue.push_back(std::move(h));
    }
  }
  // Compact the creation-order lists once enough entries died.
  auto& list = s.components;
  // Needs more than 64 dead slots that also make up over a quarter of the list: 100 of 300 is
  // enough, 100 of 500 is not. This keeps the cost of compacting rare.
  if (s.dead_slots > 64 && s.dead_slots * 4 > list.size()) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    // Components remember their index, so the numbers must be renewed after the shift.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->slot_ = i;
    s.dead_slots = 0;
  }
  auto& updaters = s.updaters;
  if (s.dead_update_slots > 64 && s.dead_update_slots * 4 > updaters.size()) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < updaters.size(); ++i) {
      if (!updaters[i].component) continue;
      // The two bit sets run parallel to the updater list, so each entry's bits move with it. kept
      // does not pass i, so entries still to be visited are not overwritten.
      const bool live = s.live(i), picture_only = s.picture_only_updaters.test(i);
      updaters[kept] = updaters[i];
      updaters[kept].component->update_slot_ = kept;
      s.mark_live(kept, live);
      s.picture_only_updaters.set(kept, picture_only);
      ++kept;
    }
    updaters.resize(kept);
    // Drops the bits beyond the new end, which would otherwise apply to components added there
    // later.
    s.live_updaters.keep_first(kept);
    s.picture_only_updaters.keep_first(kept);
    s.dead_update_slots = 0;
  }
  if (s.pending_load) {
    int index = *s.pending_load;
    // Cleared before loading, so a load requested while the new scene is being built is kept for
    // the end of the next frame.
    s.pending_load.reset();
    load_scene_now(index);
  }
}

// Replaces the active scene. An unknown index is reported before anything is unloaded, so the
// current scene carries on.
void Engine::load_scene_now(int build_index) {
  auto& s = *state_;
  auto it = s.scene_registry.find(build_index);
  if (it == s.scene_registry.end()) {
    Debug::error("no scene with build index " + std::to_string(build_index));
    return;
  }
  core::Lifecycle::unload_scene(s.active_scene);
  Screen::set_turned_landscape(false);
  s.active_scene = std::make_unique<Scene>(it->second.name, build_index);
  // Holds back awake calls while the builder runs and flushes them afterwards, so they find the
  // scene complete. A counter rather than a flag lets such sections nest.
  ++s.defer_awake;
  it->second.builder(*s.active_scene);
  --s.defer_awake;
  core::Lifecycle::flush_pending_awake();
  s.clock.scene_loaded_at = s.clock.frame;
  s.navigation->scene_loaded();
  // A scene load is where folding the write-ahead log and copying the store cost no frame.
  s.prefs->checkpoint();
  s.prefs->back_up();
}

}  // namespace mf
