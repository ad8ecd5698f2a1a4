#pragma once
// The engine: owns the services and runs the frame.
//
// One frame, in this order (each phase is one call in Engine::frame):
//   input; work posted from other threads; fixed physics steps and their contacts; start of
//   components that have not started; update of every active component in creation order;
//   routines whose wait is over; delayed calls; crowd update and agent transforms; animation
//   (states, events); tweens; render; end-of-frame destroys and scene load.
//
// Exactly one engine exists at a time; the service facades (Time::, Input::, Physics::, ...)
// reach it through Engine::current().

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene.h"

namespace mf {

class AnimationSystem;
class AudioSystem;
class Navigation;
class PhysicsWorld;
class Prefs;
class Renderer;
class TweenSystem;
class UiSystem;
class HapticsSystem;
struct EngineState;

struct EngineConfig {
  // Seconds of game and real time per frame; 0 measures the real clock (the window build).
  float fixed_frame_time = 1.0f / 60.0f;
  std::uint64_t seed = 1;
  // Folder of the preferences store; empty keeps the store in memory (tests that need no file).
  std::filesystem::path data_dir;
  bool offline = false;
  // Someone watches the screen and can press close buttons (the window, or the replay of a
  // windowed run); unattended runs close full-screen ads by themselves.
  bool attended = false;
  // Unix seconds the wall clock reads when the engine starts (see wall_clock.h); empty reads the
  // system clock.
  std::optional<std::int64_t> wall_clock_start{};
  float screen_width = 1080.0f;
  float screen_height = 1920.0f;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool exists();

  const EngineConfig& config() const { return config_; }

  // Runs one frame. Headless, `frame()` advances 1/60 s.
  void frame();
  void run_frames(int count);
  // Runs frames until `seconds` of game time have passed (at least one frame).
  void run_seconds(double seconds);
  // Loads a scene at once (outside a frame), as a load requested during a frame would.
  void load_scene_now(int build_index);
  // True once a frame has run since the active scene was loaded: its components have started and
  // it has been drawn, so it looks as a player would first see it.
  bool scene_shown() const;

  PhysicsWorld& physics();
  Navigation& navigation();
  AnimationSystem& animation();
  TweenSystem& tweens();
  UiSystem& ui();
  AudioSystem& audio();
  HapticsSystem& haptics();
  Prefs& prefs();
  // Drawing is optional: headless runs without a renderer draw nothing.
  Renderer* renderer();
  void set_renderer(std::unique_ptr<Renderer> renderer);
  void set_audio(std::unique_ptr<AudioSystem> audio);
  void set_haptics(std::unique_ptr<HapticsSystem> haptics);

  EngineState& state() { return *state_; }

 private:
  void phase_input();
  void phase_main_thread_work();
  void phase_physics(float dt);
  void phase_start();
  void phase_update();
  void phase_routines();
  void phase_delayed_calls();
  void phase_navigation(float dt);
  void phase_animation(float dt);
  void phase_tweens(float dt);
  void phase_render();
  void phase_end_of_frame();

  EngineConfig config_;
  std::unique_ptr<EngineState> state_;
};

}  // namespace mf
