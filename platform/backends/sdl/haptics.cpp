// Haptics through SDL: haptic devices (a phone's vibrator appears as one) and game controllers.
#include <SDL.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/haptics.h"
#include "platform/backends/devices/devices.h"

namespace mf {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;

// The clamp comes first because casting a float outside the target's range is undefined. A
// strength of 0.5 gives 32767.5, cut to 32767.
Uint16 magnitude(float strength) { return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF); }

// One haptic device with the way it gives the heavy impact.
struct Motor {
  SDL_Haptic* haptic = nullptr;
  std::string name;
  int impact_effect = -1;  // uploaded effect id; -1 = plain rumble only
};

class SdlHaptics : public HapticsSystem {
 public:
  SdlHaptics() {
    started_ = SDL_InitSubSystem(kSubsystems) == 0;
    SDL_ClearError();  // udev leaves a harmless message behind
    if (!started_) return;
    // A controller shows up as a haptic device too; it rumbles through its own call instead.
    std::vector<std::string> joysticks;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (const char* n = SDL_JoystickNameForIndex(i)) joysticks.emplace_back(n);
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
      const char* n = SDL_HapticName(i);
      // The two lists share no id here, so the match is by name: a haptic device named like a
      // joystick is left out.
      if (n && std::find(joysticks.begin(), joysticks.end(), n) != joysticks.end()) continue;
      open_motor(i);
    }
  }

  ~SdlHaptics() override {
    // Handles are closed before the subsystems quit, and each effect is destroyed while its device
    // is still open.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    for (auto& m : motors_) {
      if (m.impact_effect >= 0) SDL_HapticDestroyEffect(m.haptic, m.impact_effect);
      SDL_HapticClose(m.haptic);
    }
    if (started_) SDL_QuitSubSystem(kSubsystems);
  }

  // Starts the impact on every motor and controller without waiting for it to end. Each device
  // that accepts a call is recorded with the pattern it was given; one that refuses leaves no
  // record.
  void heavy_impact() override {
    if (!started_) return;
    for (auto& m : motors_) {
      if (m.impact_effect >= 0 && SDL_HapticRunEffect(m.haptic, m.impact_effect, 1) == 0) {
        record({HapticPattern::HeavyImpact, m.name, kHeavyImpactStrength, kHeavyImpactMs});
      } else if (SDL_HapticRumblePlay(m.haptic, kHeavyImpactStrength, kHeavyImpactMs) == 0) {
        record({HapticPattern::Vibration, m.name, kHeavyImpactStrength, kHeavyImpactMs});
      }
    }
    // Looked up on each impact, so a controller plugged in since the last one rumbles too, without
    // any event handling.
    refresh_pads();
    for (auto& [id, pad] : pads_) {
      const Uint16 low = magnitude(kHeavyImpactStrength), high = magnitude(kHeavyImpactStrength * 0.75f);
      if (SDL_GameControllerRumble(pad, low, high, kControllerRumbleMs) == 0) {
        const char* name = SDL_GameControllerName(pad);
        record({HapticPattern::Rumble, name ? name : "controller", kHeavyImpactStrength, kControllerRumbleMs});
      }
    }
  }

 private:
  void open_motor(int index) {
    SDL_Haptic* h = SDL_HapticOpen(index);
    if (!h) return;
    const char* name = SDL_HapticName(index);
    Motor m{h, name ? name : "haptic", -1};
    const unsigned supported = SDL_HapticQuery(h);
    // Two-motor rumble is preferred, and a sine wave is used only where that is not supported. A
    // failed upload leaves a negative id, the same as having no effect at all.
    if (supported & SDL_HAPTIC_LEFTRIGHT) {
      SDL_HapticEffect e{};
      e.type = SDL_HAPTIC_LEFTRIGHT;
      e.leftright.length = kHeavyImpactMs;
      e.leftright.large_magnitude = magnitude(kHeavyImpactStrength);
      e.leftright.small_magnitude = magnitude(kHeavyImpactStrength * 0.5f);
      m.impact_effect = SDL_HapticNewEffect(h, &e);
    } else if (supported & SDL_HAPTIC_SINE) {
      SDL_HapticEffect e{};
      e.type = SDL_HAPTIC_SINE;
      e.periodic.length = kHeavyImpactMs;
      e.periodic.period = 20;  // ms: a low, heavy buzz
      // The field is signed with a maximum of 32767, so the 16-bit value is halved: 65535 / 2 just
      // fits.
      e.periodic.magnitude = static_cast<Sint16>(magnitude(kHeavyImpactStrength) / 2);
      // The buzz fades out over the second half of its length.
      e.periodic.fade_length = kHeavyImpactMs / 2;
      m.impact_effect = SDL_HapticNewEffect(h, &e);
    }
    // Rumble is set up only when no effect was uploaded. A device that offers neither is closed
    // and never enters motors_.
    if (m.impact_effect < 0 && SDL_HapticRumbleInit(h) != 0) {
      SDL_HapticClose(h);  // neither effects nor rumble: nothing to feel
      return;
    }
    motors_.push_back(m);
  }

  // Controllers come and go; every connected one rumbles.
  void refresh_pads() {
    for (auto it = pads_.begin(); it != pads_.end();) {
      if (!SDL_GameControllerGetAttached(it->second)) {
        SDL_GameControllerClose(it->second);
        it = pads_.erase(it);
      } else {
        ++it;
      }
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (!SDL_IsGameController(i)) continue;
      const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
      // SDL counts repeated opens of one controller, so a second open would need a second close.
      if (pads_.count(id)) continue;
      if (SDL_GameController* pad = SDL_GameControllerOpen(i)) pads_[id] = pad;
    }
  }

  bool started_ = false;
  std::vector<Motor> motors_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace

std::unique_ptr<HapticsSystem> devices::open_haptics() { return std::make_unique<SdlHaptics>(); }

}  // namespace mf
