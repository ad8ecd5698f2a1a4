#pragma once
// What a player can reach on a screen, checked the same way on every scene: each control lies on
// the screen, clear of the banner strip and of every other control, big enough for a finger
// (48 dp), and nothing covers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/ui.h"

namespace mf::test {

// A window shape and what a dp is on a device of that shape: desktop windows at 1 px a dp,
// phones at about 420 dpi, the tablet at about 320.
struct Shape {
  float width, height, px_per_dp;
};
inline constexpr float kFingerDp = 48.0f;

inline std::string shape_name(const Shape& s) {
  return std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height));
}

inline Rect to_screen(Rect r) {
  const Vec2 a = Screen::reference_to_screen(r.min()), b = Screen::reference_to_screen(r.max());
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

inline bool overlap(const Rect& a, const Rect& b) {
  const float tol = 0.5f;  // shared edges do not count
  return a.x + tol < b.x + b.w && b.x + tol < a.x + a.w && a.y + tol < b.y + b.h && b.y + tol < a.y + a.h;
}

inline std::string describe(const Rect& r) {
  std::ostringstream out;
  out << "[" << r.x << "," << r.y << " " << r.w << "x" << r.h << "]";
  return out.str();
}

inline bool is_below(const GameObject& object, const GameObject* top) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o == top) return true;
  return false;
}

struct Control {
  std::string name;
  Rect rect;  // screen pixels
  Selectable* selectable;
  GameObject* object;
};

// The interactable controls of the screen-space canvases (below `panel` when one is given, as
// an open panel takes every tap around its card), the sandbox ads' own aside; the banner strips
// go to `banners`.
inline std::vector<Control> reachable_controls(UiSystem& ui, const GameObject* panel, std::vector<Rect>& banners) {
  std::vector<Control> controls;
  for (const UiLayer& layer : ui.layout()) {
    if (layer.canvas->render_mode != RenderMode::ScreenSpace) continue;
    for (const UiElement& e : layer.elements) {
      if (e.object->name == "ad_banner") banners.push_back(to_screen(e.rect));
      if (!e.selectable || !e.selectable->interactable) continue;
      if (e.object->name.rfind("ad_", 0) == 0) continue;
      if (panel && !is_below(*e.object, panel)) continue;
      controls.push_back({e.object->name, to_screen(e.rect), e.selectable, e.object});
    }
  }
  return controls;
}

inline void expect_reachable(UiSystem& ui, const std::vector<Control>& controls, const std::vector<Rect>& banners,
                             const Shape& shape) {
  ASSERT_FALSE(controls.empty());
  const Rect screen{0, 0, Screen::width(), Screen::height()};
  const float finger = kFingerDp * shape.px_per_dp;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Control& c = controls[i];
    const Rect& r = c.rect;
    EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= screen.w + 0.5f && r.y + r.h <= screen.h + 0.5f)
        << c.name << " " << describe(r) << " leaves the screen " << describe(screen);
    for (const Rect& banner : banners)
      EXPECT_FALSE(overlap(r, banner)) << c.name << " " << describe(r) << " lies under the banner " << describe(banner);
    EXPECT_GE(std::min(r.w, r.h), finger - 0.5f) << c.name << " " << describe(r) << " is smaller than 48 dp";
    EXPECT_EQ(ui.hit_test(r.center()), c.selectable) << c.name << " is covered at its centre";
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      if (is_below(*controls[j].object, c.object) || is_below(*c.object, controls[j].object)) continue;
      EXPECT_FALSE(overlap(r, controls[j].rect))
          << c.name << " " << describe(r) << " overlaps " << controls[j].name << " " << describe(controls[j].rect);
    }
  }
}

}  // namespace mf::test
