/*
 * Keeps UI objects fitted to the window by checking for changes on update. ShapeLayout stores two
 * placements per object and reapplies them when the orientation flips. FitText works in two steps:
 * refit() measures a label and stores its own size, then apply() writes either that size or the
 * group's smallest to the labels. ScreenRoom recomputes its card's position and scale each time
 * from the parent's height.
 */
#include "scenes/ui_shape.h"

#include <algorithm>
#include <limits>

#include "platform/engine.h"
#include "platform/rich_text.h"
#include "platform/screen.h"

namespace mf {

// Asks Screen directly because landscape_ is only set once apply() has run. Placing an object
// twice keeps both entries, and since apply() goes through them in order, the later one wins.
void ShapeLayout::place(GameObject& object, const Placement& portrait, const Placement& landscape) {
  RectTransform* rect = object.get<RectTransform>();
  if (!rect) rect = &object.add<RectTransform>();
  entries_.push_back({Handle<RectTransform>(rect), portrait, landscape});
  (Screen::landscape() ? landscape : portrait).apply(*rect);
}

void ShapeLayout::update() {
  if (Screen::landscape() != landscape_) apply();
}

void ShapeLayout::apply() {
  landscape_ = Screen::landscape();
  // Entries whose object has gone are skipped, not removed.
  for (Entry& e : entries_)
    if (RectTransform* rect = e.rect.get()) (landscape_ ? e.landscape : e.portrait).apply(*rect);
}

void FitText::start() {
  picture_hook_ = Engine::current().add_picture_hook([this] {
    if (active_and_enabled()) fit();
  });
  if (Engine::current().picture_wanted()) fit();
}

void FitText::update() { fit(); }

void FitText::on_destroy() {
  // The hook captures this, so it must not outlive the component. The engine itself may already be
  // gone at this point.
  if (picture_hook_ && Engine::exists()) Engine::current().remove_picture_hook(picture_hook_);
  picture_hook_ = 0;
}

void FitText::fit() {
  if (!group) {
    if (refit()) apply();
    return;
  }
  // A member hidden (a switch's other look) fits no frame of its own, yet its words still count.
  bool changed = false;
  // refit() stands on the left of || so that it runs for every member; the other way round, the
  // first change would stop the rest from being measured.
  for (Handle<FitText>& h : group->members)
    if (FitText* member = h.get()) changed = member->refit() || changed;
  if (changed) apply();
}

void FitText::apply() {
  if (!group) {
    if (Label* label = get<Label>(); label && own_size_ > 0.0f) label->font_size = own_size_;
    return;
  }
  float size = std::numeric_limits<float>::max();
  // A size of -1 means not yet measured and is left out. With fitted sizes 40, 32 and 36, all
  // three labels get 32.
  for (Handle<FitText>& h : group->members)
    if (FitText* member = h.get(); member && member->own_size_ > 0.0f) size = std::min(size, member->own_size_);
  for (Handle<FitText>& h : group->members)
    if (FitText* member = h.get())
      if (Label* label = member->get<Label>(); label && member->own_size_ > 0.0f) label->font_size = size;
}

// Returns early while the text, width, metrics and settings match the last fit. True means one of
// them changed, even if the size comes out the same.
bool FitText::refit() {
  Label* label = get<Label>();
  RectTransform* rect = get<RectTransform>();
  if (!label || !rect || !Engine::exists()) return false;
  const float width = rect->reference_rect().w;
  const TextMeasure& measure = Engine::current().ui().text_measure();
  if (label->text == fitted_text_ && width == fitted_width_ && &measure == fitted_measure_ &&
      font_size == fitted_size_ && min_size == fitted_min_ && margin == fitted_margin_ && floor_size == fitted_floor_)
    return false;
  fitted_text_ = label->text;
  fitted_size_ = font_size;
  fitted_min_ = min_size;
  fitted_margin_ = margin;
  fitted_floor_ = floor_size;
  fitted_width_ = width;
  fitted_measure_ = &measure;
  const float natural = label->bold ? measure.bold_width_of(label->text, font_size) : measure.width_of(label->text, font_size);
  // Width is taken to grow in proportion to type size, so one measurement serves. At font_size 40,
  // a text 600 wide in a rect of 320 with margin 10 has room for 300, giving 40 * 300 / 600 = 20.
  // A floor_size of 30 would be 450 wide in the full 320, giving about 21.3, and the larger result
  // wins.
  auto fitted = [&](float size, float room) {
    room = std::max(room, 1.0f);
    const float wide = natural * size / font_size;
    return wide <= room ? size : std::max(min_size, size * room / wide);
  };
  float size = fitted(font_size, width - 2.0f * margin);
  if (floor_size > 0.0f && font_size > 0.0f) size = std::max(size, fitted(floor_size, width));
  own_size_ = size;
  return true;
}

void share_text_size(const std::vector<FitText*>& fits) {
  auto group = std::make_shared<TextSizeGroup>();
  for (FitText* f : fits) {
    group->members.emplace_back(f);
    f->group = group;
  }
  // Every label joins and is measured before the sizes are applied, so the smallest covers the
  // whole set; apply() on one member reaches them all.
  for (FitText* f : fits) f->refit();
  if (!fits.empty()) fits.front()->apply();
}

void ScreenRoom::place() {
  RectTransform* rect = get<RectTransform>();
  const GameObject* up = object().parent();
  const RectTransform* parent = up ? up->get<RectTransform>() : nullptr;
  if (!rect || !parent) return;
  const float height = parent->reference_rect().h;
  const float own = rect->size_delta.y;
  if (height <= 0.0f || own <= 0.0f) return;
  const float room = std::max(height - top - bottom, 1.0f);
  const float scale = std::min(1.0f, room / own);
  const float half = 0.5f * own * scale;
  // From the panel's top edge; the card's pivot is its centre.
  const float centre = std::clamp(0.5f * height + offset, top + half, std::max(top + half, height - bottom - half));
  rect->anchored_position.y = centre - 0.5f * height;
  transform().local_scale = {scale, scale, 1.0f};
}

}  // namespace mf
