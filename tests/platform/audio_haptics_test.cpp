// Haptics: the sandbox vibrator's pulses, and SDL's backend rumbling a virtual game controller.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/engine.h"
#include "platform/haptics.h"

namespace mf {
namespace {

// Exercises the sandbox vibrator, the static facade and the SDL backend, then reads the results
// back from the pulse log. The sandbox tests have only that log to go by. The SDL tests also
// attach an emulated pad whose callback counts the rumbles, so what was recorded can be compared
// with what reached the device. The phone's pulse is logged ahead of the controllers' ones, which
// is why index 0 is checked apart.
TEST(SandboxVibrator, HeavyImpactIsThePatternOrThePlainFallbackAndEveryControllerRumbles) {
  struct Case {
    bool has_patterns;
    int controllers;
    HapticPattern phone;
  };
  for (const Case& c : {Case{true, 0, HapticPattern::HeavyImpact}, Case{false, 2, HapticPattern::Vibration}}) {
    SandboxVibrator v;
    v.has_patterns = c.has_patterns;
    v.controllers = c.controllers;
    v.heavy_impact();
    ASSERT_EQ(v.pulses().size(), 1u + static_cast<std::size_t>(c.controllers));
    EXPECT_EQ(v.pulses()[0].pattern, c.phone);
    EXPECT_EQ(v.pulses()[0].device, "phone");
    EXPECT_EQ(v.pulses()[0].milliseconds, kHeavyImpactMs);
    for (int i = 1; i <= c.controllers; ++i) EXPECT_EQ(v.pulses()[static_cast<std::size_t>(i)].pattern, HapticPattern::Rumble);
  }
}

TEST(SandboxVibrator, KeepsOnlyTheLatestPulses) {
  SandboxVibrator v;
  for (std::size_t i = 0; i < HapticsSystem::kHistory + 10; ++i) v.heavy_impact();
  EXPECT_EQ(v.pulses().size(), HapticsSystem::kHistory);
}

TEST(HapticsFacade, GoesToTheEnginesBackendAndIsHarmlessWithoutAnEngine) {
  Haptics::heavy_impact();  // no engine: nothing happens
  Engine engine;
  auto vibrator = std::make_unique<SandboxVibrator>();
  // Taken before the move, because the engine owns the vibrator afterwards. The pointer is good
  // only while the engine keeps that backend.
  SandboxVibrator* v = vibrator.get();
  engine.set_haptics(std::move(vibrator));
  Haptics::heavy_impact();
  EXPECT_EQ(v->pulses().size(), 1u);
}

// A game controller that SDL emulates, counting what its motors are asked to do.
struct VirtualPad {
  // Static because SDL takes a plain function pointer; the pad comes back through userdata.
  // Returning 0 reports success to SDL.
  static int rumble(void* self, Uint16 low, Uint16 high) {
    auto* pad = static_cast<VirtualPad*>(self);
    pad->rumbles += 1;
    pad->low = low;
    pad->high = high;
    return 0;
  }

  VirtualPad() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    // SDL keeps this address for the callback, so the pad must stay where it is until it is
    // detached.
    desc.userdata = this;
    desc.Rumble = &VirtualPad::rumble;
    index = SDL_JoystickAttachVirtualEx(&desc);
  }
  ~VirtualPad() {
    detach();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  void detach() {
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    // Makes a second call do nothing: one test detaches by hand and the destructor then detaches
    // again.
    index = -1;
  }

  // Set before the constructor body runs, so an early return there leaves -1, which the tests take
  // as a reason to skip.
  int index = -1;
  int rumbles = 0;
  Uint16 low = 0, high = 0;
};

TEST(SdlHaptics, EveryConnectedControllerRumblesOnAHeavyImpact) {
  VirtualPad pad;
  if (pad.index < 0) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
  auto haptics = open_sdl_haptics();
  haptics->heavy_impact();
  EXPECT_EQ(pad.rumbles, 1);
  EXPECT_EQ(pad.low, 0xFFFF);
  EXPECT_GT(pad.high, 0);
  ASSERT_FALSE(haptics->pulses().empty());
  EXPECT_EQ(haptics->pulses().back().pattern, HapticPattern::Rumble);
  EXPECT_EQ(haptics->pulses().back().device, "Test Pad");
  EXPECT_EQ(haptics->pulses().back().milliseconds, kControllerRumbleMs);

  pad.detach();  // unplugged: nothing more to rumble, nothing recorded
  haptics->clear_pulses();
  haptics->heavy_impact();
  // The count is not reset, so still 1 means the second impact never reached the pad.
  EXPECT_EQ(pad.rumbles, 1);
  EXPECT_TRUE(haptics->pulses().empty());
}

TEST(SdlHaptics, AControllerPluggedInLaterRumblesToo) {
  auto haptics = open_sdl_haptics();
  haptics->heavy_impact();
  EXPECT_TRUE(haptics->pulses().empty());  // no phone motor, no controller here
  VirtualPad pad;
  if (pad.index < 0) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
  haptics->heavy_impact();
  EXPECT_EQ(pad.rumbles, 1);
}

}  // namespace
}  // namespace mf
