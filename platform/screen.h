#pragma once
// The screen the game draws to, in pixels. Headless it is the 1080 x 1920 reference screen; in
// the window it is the drawable size. UI layout works in reference pixels and scales to fit.

#include "platform/transform.h"

namespace mf::Screen {
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;
float width();
float height();
void set_size(float width, float height);  // called by the backend
// Factor from reference pixels to screen pixels (fits the reference width or height, whichever
// is tighter, so the layout never overflows the screen).
float ui_scale();
// Converts a point in reference pixels (origin top left) to screen pixels and back. The reference
// screen is centred on the real one.
Vec2 reference_to_screen(Vec2 reference);
Vec2 screen_to_reference(Vec2 screen);
}  // namespace mf::Screen
