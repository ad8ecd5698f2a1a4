#pragma once
// The engine: owns the services and runs the frame.
//
// One frame, in this order (each phase is one call in Engine::frame):
//   input; work posted from other threads; fixed physics steps and their contacts; start of
//   components that have not started; update of every active component in creation order;
//   routines whose wait is over; delayed calls; crowd update and agent transforms; animation
//   (states, events); tweens; render; end-of-frame destroys and scene load.
//
// Frames nobody draws: work whose only reader is the picture (animated parts' poses, billboards
// turned to the camera, labels shrunk to fit) is skipped while picture_wanted() is false, that
// is headless with no renderer. Game results never depend on it. Whatever is about to look
// brings the picture up to date first: attaching a renderer, a dump, update_picture().
//
// Exactly one engine exists at a time; the service facades (Time::, Input::, Physics::, ...)
// reach it through Engine::current().

#include <cstdint>
#include <filesystem>
#include <functional>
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
  std::filesystem::path data_dir{};
  bool offline = false;
  // Someone watches the screen and can press close buttons (the window, or the replay of a
  // windowed run); unattended runs close full-screen ads by themselves.
  bool attended = false;
  // Unix seconds the wall clock reads when the engine starts (see wall_clock.h); empty reads the
  // system clock.
  std::optional<std::int64_t> wall_clock_start{};
  float screen_width = 1080.0f;
  float screen_height = 1920.0f;
  // Do the picture's work on every frame even with no renderer (tests and tools that read posed
  // parts or billboards between frames).
  bool keep_picture = false;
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
  // Attaching a renderer brings the picture up to date first, so its first drawing is current.
  void set_renderer(std::unique_ptr<Renderer> renderer);

  // Whether this frame's picture will be drawn (a renderer is attached) or is kept anyway
  // (EngineConfig::keep_picture). When false, picture-only work is left undone.
  bool picture_wanted() const;
  // Does the picture-only work that frames nobody drew left undone: poses every animator that
  // lags and runs every picture hook. Does nothing while picture_wanted().
  void update_picture();
  // Picture-only work of a component (a billboard's turn), run by update_picture(); the owner
  // skips it in its update while !picture_wanted() and removes the hook when it goes.
  using PictureHookId = std::uint64_t;
  PictureHookId add_picture_hook(std::function<void()> work);
  void remove_picture_hook(PictureHookId id);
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
