#pragma once
// Haptic feedback: the short thump a phone gives when a button is pressed, and the rumble of game
// controllers.
//
//   Haptics::heavy_impact();   // the phone's heavy-impact pattern (or a plain vibration where the
//                              // device has no patterns) and a rumble on every connected controller
//
// Backends: the SDL one (haptic devices and game controllers, open_sdl_haptics) in the window, and
// the SandboxVibrator for headless runs and tests, which feels nothing and records what it would
// have felt. The engine starts with the plain HapticsSystem, which has no motor at all.
//
// Every backend records the pulses it gives (pulses()), so tests and tools can tell what was felt.

#include <deque>
#include <memory>
#include <string>

namespace mf {

enum class HapticPattern {
  HeavyImpact,  // the device's own strong, short impact effect
  Vibration,    // a plain motor run: devices without effects
  Rumble,       // a game controller's two motors
};

struct HapticPulse {
  HapticPattern pattern = HapticPattern::HeavyImpact;
  std::string device;     // the motor's owner: "phone", a haptic device's or a controller's name
  float strength = 1.0f;  // 0..1
  int milliseconds = 0;
};

// The heavy impact, as every backend gives it.
inline constexpr float kHeavyImpactStrength = 1.0f;
inline constexpr int kHeavyImpactMs = 40;
inline constexpr int kControllerRumbleMs = 60;  // controller motors need a little longer to spin up

class HapticsSystem {
 public:
  static constexpr std::size_t kHistory = 256;  // pulses kept

  virtual ~HapticsSystem() = default;

  // A no-op here; backends give the pattern on every motor they have.
  virtual void heavy_impact() {}

  // The pulses given lately, oldest first.
  const std::deque<HapticPulse>& pulses() const { return pulses_; }
  void clear_pulses() { pulses_.clear(); }

 protected:
  void record(HapticPulse pulse) {
    pulses_.push_back(std::move(pulse));
    if (pulses_.size() > kHistory) pulses_.pop_front();
  }

 private:
  std::deque<HapticPulse> pulses_;
};

// A phone without a real motor: headless runs and tests. It behaves as a phone whose vibrator
// has patterns (or not, with `has_patterns` false) with `controllers` game controllers connected.
class SandboxVibrator : public HapticsSystem {
 public:
  bool has_patterns = true;
  int controllers = 0;

  void heavy_impact() override;
};

// SDL's haptic devices (the heavy-impact effect where a device has one, a plain vibration where it
// can only rumble) and every connected game controller. Never fails: with nothing to feel, it
// gives nothing and records nothing.
std::unique_ptr<HapticsSystem> open_sdl_haptics();

// The engine's haptics, for game code.
namespace Haptics {
void heavy_impact();
}

}  // namespace mf
