#pragma once
// Building the showroom screens' controls: panels, labels and buttons bound to a component's
// operations, placed in reference pixels from the top left of their parent.

#include <string>

#include "platform/ui.h"

namespace mf {
class ShapeLayout;
}

namespace mf::showroom_ui {

inline constexpr Vec4 kPanel{0.07f, 0.08f, 0.13f, 0.82f};
inline constexpr Vec4 kText{0.95f, 0.97f, 1.0f, 1.0f};

GameObject& screen_canvas(Scene& scene, std::string name, int sort_order = 0);
GameObject& panel(GameObject& parent, std::string name, Rect rect, Vec4 colour = kPanel, float corner = 28);
Label& label(GameObject& parent, std::string name, Rect rect, std::string text, float size = 34,
             TextAnchor alignment = TextAnchor::Center, Vec4 colour = kText);
// A rounded button named `name` whose click sends `operation` to `target` (nothing when null).
Button& button(GameObject& parent, std::string name, Rect rect, std::string text, Vec4 colour, GameObject* target,
               std::string operation, float text_size = 30);
// `object` at `tall` on a tall screen and at `wide` on a wide one (reference pixels from the top
// left of its parent), moved again whenever the window turns.
void place_both(ShapeLayout& shapes, GameObject& object, const Rect& tall, const Rect& wide);

}  // namespace mf::showroom_ui
