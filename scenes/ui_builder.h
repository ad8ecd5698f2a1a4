#pragma once
// Small helpers for scene builders that lay out screens: objects at an anchor or filling their
// parent, and the graphics and controls put on them (platform/ui.h).

#include <string>
#include <utility>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/ui_shape.h"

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

  // Labels that keep one size between them, the smallest any of them fits at; a label without a
  // FitText gets one that keeps its own size.
  static void one_text_size(const std::vector<Label*>& labels) {
    std::vector<FitText*> fits;
    for (Label* l : labels) {
      FitText* fit = l->get<FitText>();
      if (!fit) {
        fit = &l->object().add<FitText>();
        fit->font_size = l->font_size;
        fit->min_size = l->font_size;
      }
      fits.push_back(fit);
    }
    share_text_size(fits);
  }

  // The look every panel of the game screen shares: a card of `size` centred in the room the
  // banner strip leaves, a gold rim, and a title bar across its top. Returns the card; its content
  // goes below kCardTitleHeight. The card keeps clear of the screen's top edge and of the banner
  // strip in every window shape, smaller where it must be (ScreenRoom).
  static constexpr float kCardTitleHeight = 140.0f;
  static constexpr float kBannerRoom = 150.0f;  // the banner strip at the bottom of the screen
  static constexpr float kTopRoom = 80.0f;      // a phone's status bar, with room to spare
  GameObject& card(GameObject& panel, Vec2 size, const std::string& title) {
    GameObject& o = at("card", panel, {0.5f, 0.5f}, size, {0, -kBannerRoom * 0.5f});
    auto& room = o.add<ScreenRoom>();
    room.top = kTopRoom;
    room.bottom = kBannerRoom;
    room.offset = -kBannerRoom * 0.5f;
    image(o, kCardRim, 44.0f);
    image(fill("face", o, 8.0f), kCardFace, 38.0f).raycast_target = false;
    // Across the card whatever its width: the card panel's changes with the window's shape.
    GameObject& bar = object("title_bar", o);
    RectTransform& bar_rect = bar.add<RectTransform>();
    bar_rect.anchor_min = {0.0f, 0.0f};
    bar_rect.anchor_max = {1.0f, 0.0f};
    bar_rect.pivot = {0.5f, 0.0f};
    bar_rect.anchored_position = {0.0f, 8.0f};
    bar_rect.size_delta = {-16.0f, kCardTitleHeight - 8.0f};
    image(bar, kCardTitle, 38.0f).raycast_target = false;
    GameObject& words = object("title", bar);
    words.add<RectTransform>().stretch(kTitleInset, 10.0f, kTitleInset, 10.0f);
    text(words, title, 72.0f);
    auto& fit = words.add<FitText>();
    fit.font_size = 72.0f;
    fit.min_size = 40.0f;
    return o;
  }

  // The card's close: a round X in its top right corner, clear of the title.
  Button& close_button(GameObject& card, const std::string& name) {
    GameObject& o = at(name, card, {1.0f, 0.0f}, {kCloseSize, kCloseSize}, {-12, 4});
    image(o, kCloseColour, kCloseSize * 0.5f);
    Button& b = o.add<Button>();
    text(fill("caption", o), "X", 72.0f);
    return b;
  }
  static constexpr float kCloseSize = 136.0f;
  // The title's room stops this far in from either side of the card: clear of the close button in
  // its corner (and of a button in the other one) by a good finger's width, at any length of title.
  static constexpr float kTitleInset = kCloseSize + 12.0f + 48.0f;

  inline static const Vec4 kCardRim{1.0f, 0.82f, 0.2f, 1.0f};
  inline static const Vec4 kCardFace{0.17f, 0.15f, 0.28f, 0.98f};
  inline static const Vec4 kCardTitle{0.3f, 0.26f, 0.48f, 1.0f};
  inline static const Vec4 kCloseColour{0.9f, 0.27f, 0.25f, 1.0f};

 private:
  Scene& scene_;
};

}  // namespace mf
