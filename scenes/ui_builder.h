#pragma once
// Small helpers for scene builders that lay out screens: objects at an anchor or filling their
// parent, and the graphics and controls put on them (platform/ui.h).

#include <string>
#include <utility>

#include "platform/scene.h"
#include "platform/ui.h"

namespace mf {

class UiBuilder {
 public:
  explicit UiBuilder(Scene& scene) : scene_(scene) {}

  Scene& scene() const { return scene_; }
  GameObject& object(const std::string& name, GameObject& parent) { return scene_.create(name, &parent); }

  // An object filling its parent, less the margins.
  GameObject& fill(const std::string& name, GameObject& parent, float margin = 0.0f) {
    GameObject& o = object(name, parent);
    o.add<RectTransform>().stretch(margin, margin, margin, margin);
    return o;
  }

  // An object of a fixed size at an anchor point of its parent (reference pixels).
  GameObject& at(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 offset = {0, 0}) {
    GameObject& o = object(name, parent);
    o.add<RectTransform>().anchor_at(anchor, size, offset);
    return o;
  }

  // A rectangle of colour, or a picture when `sprite` names one.
  Image& image(GameObject& o, Vec4 colour, float corner = 0.0f, std::string sprite = {}) {
    Image& i = o.add<Image>();
    i.color = colour;
    i.corner_radius = corner;
    i.sprite = std::move(sprite);
    return i;
  }

  Label& text(GameObject& o, std::string words, float size, Vec4 colour = Vec4(1.0f), bool bold = true) {
    Label& label = o.add<Label>();
    label.text = std::move(words);
    label.font_size = size;
    label.color = colour;
    label.bold = bold;
    return label;
  }

  // A rounded button with an optional caption; bind it or add listeners afterwards.
  Button& button(GameObject& o, Vec4 colour, const std::string& caption, float caption_size = 48.0f) {
    image(o, colour, 28.0f);
    Button& b = o.add<Button>();
    if (!caption.empty()) text(fill("caption", o), caption, caption_size);
    return b;
  }

 private:
  Scene& scene_;
};

}  // namespace mf
