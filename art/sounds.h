#pragma once
// The game's sounds, synthesised by our own code (we ship no sound files) the first time a sound
// device plays them: a run without one never makes a sample.
//
// Interface sounds: "button", "deploy", "upgrade", "win", "lose", "arrow".
// Effects: "addmonstersound", "addworriorsound", "worriorpunch".
// Each effect has a few variants (a little higher or lower, other noise) so that repeats do not
// sound mechanical; variant 0 is the plain one.

#include <string_view>
#include <vector>

#include "platform/audio.h"

namespace mf::art {

const std::vector<std::string_view>& interface_sound_names();
const std::vector<std::string_view>& effect_sound_names();
inline constexpr int kEffectVariants = 3;

// The named sound; nullptr for a name the game does not have. Shared: every call with the same
// name and variant returns the same clip, whose length is known at once and whose samples are
// made on first use.
ClipRef make_sound(std::string_view name, int variant = 0);
// Makes it anew (the same samples every time).
ClipRef synthesise_sound(std::string_view name, int variant = 0);

}  // namespace mf::art
