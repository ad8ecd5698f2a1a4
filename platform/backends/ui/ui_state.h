#pragma once
// Private state of the UI system shared by its implementation files.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/rich_text.h"
#include "platform/ui.h"

namespace mf {

namespace ui_detail {
// Where a canvas comes in the draw order: world-space ones first, then by sort order, then by
// hierarchy (the active scene before the persistent one, parents before their children).
struct CanvasOrder {
  Canvas* canvas = nullptr;
  int group = 0;
  int sort_order = 0;
  int scene = 0;
  std::vector<std::size_t> path;  // sibling indices from the root down
  bool operator<(const CanvasOrder& o) const;
};
}  // namespace ui_detail

struct UiSystem::State {
  // Canvases that are shown and enabled, in the order they were shown (sorted at each layout).
  std::vector<Handle<Canvas>> canvases;
  std::vector<UiLayer> layers;
  // Scratch of the layout, kept so that laying out every frame does not allocate.
  std::vector<ui_detail::CanvasOrder> order;
  std::shared_ptr<const TextMeasure> measure = std::make_shared<MonospaceMeasure>();

  // What the pointer went down on: a control, or one link of a rich-text label.
  Handle<Selectable> pressed;
  Handle<RichTextLabel> pressed_label;
  std::size_t pressed_span = 0;
};

namespace ui_detail {

// The topmost UI target under a screen point: its layer and element in the last layout, and the
// point in that canvas's reference pixels.
struct Hit {
  std::size_t layer = 0;
  std::size_t element = 0;
  Vec2 canvas_point{0.0f};
};

// A screen point in a canvas's reference pixels; nothing when the point's ray misses a
// world-space canvas (or there is no camera to cast it from).
std::optional<Vec2> screen_to_canvas(const Canvas& canvas, Vec2 screen);
// A canvas point in screen pixels; nothing when it lies behind the camera.
std::optional<Vec2> canvas_to_screen(const Canvas& canvas, Vec2 canvas_point);

// The topmost UI target (control, raycast image or label, rich-text label or its link text)
// under a screen point in laid-out layers, front to back.
std::optional<Hit> topmost_target(const std::vector<UiLayer>& layers, Vec2 screen);

// The control that handles a tap on `object`: the nearest enabled Selectable at or above it
// inside its canvas.
Selectable* owning_control(GameObject& object, const GameObject& canvas_object);

}  // namespace ui_detail
}  // namespace mf
