#pragma once
// A short message for the player, shown over every scene (a damaged save, progress that cannot be
// kept): a card at the top of the screen with the text, closed by a tap or after a while.
//
//   show_notice("Your save was damaged; a copy was kept at ...");
//
// The card lives in the persistent scene, so it stays up across scene loads. The dump lists it
// in `visible` ("notice") and gives its text as `notice`. A second notice while one is shown
// joins it on the card, one message a line.

#include <string>

namespace mf {

inline constexpr float kNoticeSeconds = 12.0f;  // real seconds a notice stays up untapped

void show_notice(const std::string& text, float seconds = kNoticeSeconds);

}  // namespace mf
