#pragma once
// The rect arithmetic shared by the layout pass and the on-demand queries of RectTransform.

#include "platform/ui.h"

namespace mf::ui_detail {

// Where one UI object sits: everything its children need to place themselves.
struct Frame {
  Vec2 pivot{0.0f};           // the pivot point, canvas reference pixels
  Vec2 scale{1.0f};           // product of local scales from the canvas down to this object
  Vec2 size{0.0f};            // unscaled size, reference pixels
  Vec2 pivot_fraction{0.5f};  // where the pivot sits in the rect
  Rect rect() const;          // scales applied
};

// The whole screen in reference pixels (past the reference screen on other aspect ratios).
Rect screen_reference_rect();
// The frame of a canvas's own object (nullptr: the screen, for objects under no canvas).
Frame canvas_frame(const Canvas* canvas);
// The frame of `child` inside `parent`. With `write_back`, a Transform moved since the last
// layout is folded into the RectTransform and the Transform gets the new place; without it the
// fold is only computed, nothing changes.
Frame child_frame(const Frame& parent, GameObject& child, float units_per_pixel, bool write_back);
// The frame of any object, computed from its canvas down without changing anything.
Frame place_of(GameObject& object);

}  // namespace mf::ui_detail
