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
// True while the screen is wider than tall.
bool landscape();
// Factor from reference pixels to screen pixels. Portrait fits the 1080 x 1920 reference screen,
// landscape a 1920 x 1080 one (the same screen turned), whichever side is tighter: a screen-space
// canvas is then at least 1080 x 1920 reference pixels in portrait and 1920 x 1080 in landscape,
// and a control keeps its physical size when the window turns.
float ui_scale();
// Converts a point in reference pixels (origin top left) to screen pixels and back. The reference
// screen is centred on the real one.
Vec2 reference_to_screen(Vec2 reference);
Vec2 screen_to_reference(Vec2 screen);
}  // namespace mf::Screen
