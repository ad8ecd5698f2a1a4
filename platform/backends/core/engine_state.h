#pragma once
// Private state of the engine shared by the core's implementation files.

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/automation.h"
#include "platform/backends/core/picture_hooks.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/slot_marks.h"

namespace mf {

class AnimationSystem;
class AudioSystem;
class HapticsSystem;
class Navigation;
class PhysicsWorld;
class Prefs;
class Renderer;
class TweenSystem;
class UiSystem;

struct ClockState {
  float delta = 0;
  float unscaled_delta = 0;
  double time = 0;
  double unscaled_time = 0;
  float scale = 1;
  std::int64_t frame = 0;
  std::int64_t scene_loaded_at = 0;  // `frame` when the active scene was loaded
  std::chrono::steady_clock::time_point last_real = std::chrono::steady_clock::now();
};

struct InputState {
  using EventKind = InputEvent::Kind;
  using Event = InputEvent;
  std::vector<Event> pending;
  InputFeed::Watcher watcher;
  // State for the current frame.
  Vec2 pointer{0};
  Vec2 pointer_delta{0};
  bool pointer_held = false, pointer_down = false, pointer_up = false;
  std::unordered_set<std::string> keys_held, keys_down, keys_up;
  bool mouse_held[3] = {}, mouse_down[3] = {}, mouse_up[3] = {};
  float wheel = 0;
  std::map<std::string, float, std::less<>> axis_override;
};

struct SceneEntry {
  std::string name;
  SceneBuilder builder;
};

struct RoutineEntry {
  RoutineId id = 0;
  Component* owner = nullptr;
  Routine::Handle root;
  bool dead = false;
};

struct InvokeEntry {
  Handle<Component> owner;
  std::string name;
  double due = 0;
  std::int64_t set_frame = 0;
  std::function<void()> call;
  bool dead = false;
};

struct EngineState {
  ClockState clock;
  std::mt19937_64 rng{1};
  std::vector<std::pair<Debug::SinkId, Debug::Sink>> log_sinks;
  bool logging_detail = false;  // while Debug::detail hands its line to the sinks
  Debug::SinkId next_sink = 1;
  InputState input;
  float screen_w = 1080, screen_h = 1920;
  bool turned_landscape = false;  // see Screen::set_turned_landscape
  std::int64_t wall_clock_start = 0;  // Unix seconds at engine start

  std::map<int, SceneEntry> scene_registry;
  std::unique_ptr<Scene> active_scene;
  std::unique_ptr<Scene> persistent_scene;
  // SceneManager::keep_first: the one component of each class kept for the run, by class.
  std::unordered_map<std::type_index, Handle<Component>> kept_components;
  std::optional<int> pending_load;

  // Every live component in creation order; destroyed ones leave a null until compaction.
  std::vector<Component*> components;
  std::size_t dead_slots = 0;
  // The components that override update, in creation order: the update phase walks only these,
  // and calls the ones marked live (started, enabled, on an active object). Most of a game
  // scene's are not (the hidden board models'), so the marks are kept as bits, one per slot, and
  // the phase skips 64 slots that are not live with one look. A second set of bits marks the
  // components whose update is only for the picture (detail::updates_for_picture_only): frames
  // nobody draws skip those the same way.
  struct Updater {
    Component* component = nullptr;
  };
  std::vector<Updater> updaters;
  SlotMarks live_updaters;          // slot i: updaters[i] is live
  SlotMarks picture_only_updaters;  // slot i: updaters[i] updates only for the picture
  std::size_t dead_update_slots = 0;
  void mark_live(std::size_t slot, bool live) { live_updaters.set(slot, live); }
  bool live(std::size_t slot) const { return live_updaters.test(slot); }
  // The first live slot from `slot` on, or `end` when there is none before it; without
  // `picture`, picture-only ones do not count.
  std::size_t next_live(std::size_t slot, std::size_t end, bool picture = true) const {
    return live_updaters.next(slot, end, picture ? nullptr : &picture_only_updaters);
  }
  // The live components of each class (see detail::component_class), in no particular order.
  std::vector<std::vector<Component*>> by_class;
  std::vector<Handle<Component>> to_start;
  std::vector<Handle<Component>> starting;  // the start phase's batch; kept for its capacity
  std::vector<Handle<Component>> pending_awake;
  int defer_awake = 0;
  std::vector<Handle<GameObject>> destroy_queue;
  std::vector<Handle<Component>> component_destroy_queue;

  std::vector<RoutineEntry> routines;
  RoutineId next_routine = 1;
  bool in_routine_phase = false;
  std::vector<InvokeEntry> invokes;
  std::uint64_t timers_added = 0;  // routines and invokes added so far

  std::vector<std::pair<Automation::SectionId, Automation::DumpSection>> dump_sections;
  Automation::SectionId next_section = 1;

  int app_platform = 2;  // App::Platform::Desktop
  bool offline = false;
  bool quit = false;
  std::vector<std::string> opened_urls;
  std::function<bool(const std::string&)> url_handler;  // set by the window backend

  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<Navigation> navigation;
  std::unique_ptr<AnimationSystem> animation;
  std::unique_ptr<TweenSystem> tweens;
  std::unique_ptr<UiSystem> ui;
  std::unique_ptr<AudioSystem> audio;
  std::unique_ptr<HapticsSystem> haptics;
  std::unique_ptr<Prefs> prefs;
  std::unique_ptr<Renderer> renderer;
  // Picture-only work left undone on frames nobody draws (Engine::update_picture).
  core::PictureHooks picture_hooks;
};

EngineState& state();
bool has_state();

namespace core {
// Lifecycle steps shared by the core's files (a struct so the object model can befriend it).
struct Lifecycle {
  static void register_component(Component& c);
  static void unregister_component(Component& c);  // leaves nulls in the engine's lists
  // Keeps the update phase's mark in step with the component: live while it is started, enabled
  // and on an active object.
  static void mark_updating(Component& c);
  static void components_of_type(std::vector<signed char>& known, bool (*test)(Component&), bool include_hidden,
                                 bool first_only, std::vector<Component*>& out);
  static void awake_component(Component& c);          // awake (once) and on_enable, honouring deferral
  static void activate_subtree(GameObject& root);     // after it became active in the hierarchy
  static void deactivate_subtree(GameObject& root);   // after it stopped being active
  // Where the object most likely sits among its scene's objects (oldest first).
  enum class Search { FromFront, FromBack };
  static void destroy_object_now(GameObject& object, Search search = Search::FromBack);
  static unsigned long long doomed_by(const GameObject& object) { return object.doomed_by_; }
  static void set_doomed(GameObject& object, unsigned long long mark) { object.doomed_by_ = mark; }
  static void destroy_component_now(Component& c);
  static void flush_pending_awake();
  static void stop_routines_of(Component& c);
  static void drop_invokes_of(Component& c);
  static void unload_scene(std::unique_ptr<Scene>& scene);
  static void move_to_scene(GameObject& root, Scene& from, Scene& to);
};
}  // namespace core

}  // namespace mf
