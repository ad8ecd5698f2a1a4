#pragma once
// The game's two music loops, written note by note and synthesised by our own code:
//   "calm"    the board between fights: a slow major progression, bell arpeggios over a soft pad
//   "battle"  the fight: a quicker minor progression with drums, a driving bass and a lead
// Each loop is a whole number of bars and every note dies away inside it, so the clip loops
// without a seam. Like the sounds (art/sounds.h) a clip knows its length at once and makes its
// samples the first time a sound device plays it.

#include <string_view>

#include "platform/audio.h"

namespace mf::art {

// The named loop, shared by every call; nullptr for a name the game does not have.
ClipRef make_music(std::string_view name);
// Its length in seconds (0 for an unknown name).
float music_length(std::string_view name);
// Makes it anew (the same samples every time).
ClipRef synthesise_music(std::string_view name);

}  // namespace mf::art
