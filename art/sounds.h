#pragma once
// The game's sounds, synthesised by our own code when the scene is built (we ship no sound files).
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

// The named sound; nullptr for a name the game does not have. Made once, then shared: every
// call with the same name and variant returns the same clip.
ClipRef make_sound(std::string_view name, int variant = 0);
// Makes it anew (the same samples every time).
ClipRef synthesise_sound(std::string_view name, int variant = 0);

}  // namespace mf::art
