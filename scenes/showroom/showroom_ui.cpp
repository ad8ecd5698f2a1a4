/*
 * Builds controls in layers on one base step: placed() creates a child with a RectTransform at the
 * parent's top left, panel() puts an image on it, and button() puts a Button and a stretched label
 * on a panel. The scene is taken from the parent, so only the canvas needs it passed in. Each
 * builder returns the new object or component for the caller to adjust further.
 */
#include "scenes/showroom/showroom_ui.h"

#include "platform/scene.h"
#include "scenes/ui_shape.h"

namespace mf::showroom_ui {

namespace {
GameObject& placed(GameObject& parent, std::string name, Rect rect) {
  GameObject& o = parent.scene().create(std::move(name), &parent);
  o.add<RectTransform>().anchor_at({0, 0}, {rect.w, rect.h}, {rect.x, rect.y});
  return o;
}
}  // namespace

GameObject& screen_canvas(Scene& scene, std::string name, int sort_order) {
  GameObject& o = scene.create(std::move(name));
  o.add<Canvas>().sort_order = sort_order;
  return o;
}

GameObject& panel(GameObject& parent, std::string name, Rect rect, Vec4 colour, float corner) {
  GameObject& o = placed(parent, std::move(name), rect);
  auto& image = o.add<Image>();
  image.color = colour;
  image.corner_radius = corner;
  return o;
}

Label& label(GameObject& parent, std::string name, Rect rect, std::string text, float size, TextAnchor alignment,
             Vec4 colour) {
  GameObject& o = placed(parent, std::move(name), rect);
  auto& l = o.add<Label>();
  l.text = std::move(text);
  l.font_size = size;
  l.alignment = alignment;
  l.color = colour;
  l.bold = true;
  return l;
}

// The Button goes on the panel's own object and the caption on a child named "text". With a null
// target the operation is dropped, and the caller adds listeners to the returned Button instead.
Button& button(GameObject& parent, std::string name, Rect rect, std::string text, Vec4 colour, GameObject* target,
               std::string operation, float text_size) {
  GameObject& o = panel(parent, std::move(name), rect, colour, 22);
  auto& b = o.add<Button>();
  if (target) b.bind(*target, std::move(operation));
  // The text fills its button, wherever the button is placed later.
  label(o, "text", {0, 0, rect.w, rect.h}, std::move(text), text_size).get<RectTransform>()->stretch();
  return b;
}

// Both rectangles use the top left anchor; ShapeLayout applies the one for the current shape at
// once and keeps both for later turns.
void place_both(ShapeLayout& shapes, GameObject& object, const Rect& tall, const Rect& wide) {
  shapes.place(object, {{0, 0}, {tall.w, tall.h}, {tall.x, tall.y}}, {{0, 0}, {wide.w, wide.h}, {wide.x, wide.y}});
}

}  // namespace mf::showroom_ui
