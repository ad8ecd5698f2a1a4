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
// Whether a landscape screen lays the UI out on the reference screen turned (1920 x 1080). Off
// (the default), every screen fits the portrait 1080 x 1920 reference, which on a landscape
// screen makes the UI small. A scene laid out for both shapes turns it on when it is built;
// every scene load turns it off before its builder runs.
void set_turned_landscape(bool on);
bool turned_landscape();
// Factor from reference pixels to screen pixels: it fits the 1080 x 1920 reference screen, or
// on a landscape screen with turned_landscape() the 1920 x 1080 one, whichever side is tighter.
// A screen-space canvas is then at least 1080 x 1920 reference pixels (1920 x 1080 turned), and
// with the turn a control keeps its physical size when the window turns.
float ui_scale();
// Converts a point in reference pixels (origin top left) to screen pixels and back. The reference
// screen is centred on the real one.
Vec2 reference_to_screen(Vec2 reference);
Vec2 screen_to_reference(Vec2 screen);
}  // namespace mf::Screen
