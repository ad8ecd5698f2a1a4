#pragma once
// Screens that follow the window's shape. A screen-space canvas is at least 1080 x 1920 reference
// pixels in portrait and 1920 x 1080 in landscape (platform/screen.h), so a layout drawn for each
// of those two fits every window of that orientation. ShapeLayout keeps, per UI object, where it
// sits in each orientation and moves it when the window turns; FitText shrinks a label's type
// until its text fits on one line of its rect (a group of them to one size: share_text_size);
// ScreenRoom keeps a card clear of the screen's top and bottom edges whatever its shape.
//
//   auto& shapes = canvas.add<ShapeLayout>();
//   shapes.place(button, {.anchor = {0, 1}, .size = {250, 230}, .offset = {20, -190}},   // portrait
//                        {.anchor = {0, 1}, .size = {230, 210}, .offset = {40, -180}});  // landscape

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace mf {

class TextMeasure;
class FitText;

// Labels that take one size, the smallest any of them fits at: a column of switches reads as one
// set of buttons only when their captions match.
struct TextSizeGroup {
  std::vector<Handle<FitText>> members;
};

// A RectTransform::anchor_at placement: anchor and pivot at one point of the parent, a fixed
// size, an offset from that point (reference pixels).
struct Placement {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 size{100.0f, 100.0f};
  Vec2 offset{0.0f, 0.0f};
  void apply(RectTransform& rect) const { rect.anchor_at(anchor, size, offset); }
};

class ShapeLayout : public Component {
 public:
  struct Entry {
    Handle<RectTransform> rect;
    Placement portrait;
    Placement landscape;
  };

  // Places `object` (which needs a RectTransform) now for the current shape, and again whenever
  // the window turns.
  void place(GameObject& object, const Placement& portrait, const Placement& landscape);
  const std::vector<Entry>& entries() const { return entries_; }

  void start() override { apply(); }
  void update() override;

 private:
  void apply();
  std::vector<Entry> entries_;
  bool landscape_ = false;
};

// On a label's object: the label keeps `font_size` while its text fits on one line of its rect,
// and shrinks to fit otherwise (never below `min_size`). It measures with the UI's text metrics,
// which the renderer sets to its font's. Only the picture reads the size: frames nobody draws
// skip the fit, and the engine fits when something is about to look (Engine::update_picture).
class FitText : public Component {
 public:
  float font_size = 40.0f;  // the size it takes when the text fits
  float min_size = 16.0f;
  float margin = 0.0f;      // reference pixels kept free at each end of the line
  // When above 0: never smaller than a text of this size shrunk to the whole line (no margin), so
  // the margin of a grown label cannot make it smaller than it was at its own size.
  float floor_size = 0.0f;

  // Set by share_text_size; every member's label takes the group's smallest fitted size.
  std::shared_ptr<TextSizeGroup> group;

  static constexpr bool kUpdatesForPictureOnly = true;
  void start() override;
  void update() override;
  void on_destroy() override;
  void fit();

 private:
  friend void share_text_size(const std::vector<FitText*>& fits);
  bool refit();  // this label's own size; true when it changed
  void apply();  // the label's own size, or the group's on each member
  float own_size_ = -1.0f;
  std::uint64_t picture_hook_ = 0;
  std::string fitted_text_;
  float fitted_width_ = -1.0f;
  float fitted_size_ = -1.0f;  // font_size and min_size of the last fit: a change fits again
  float fitted_min_ = -1.0f;
  float fitted_margin_ = -1.0f;
  float fitted_floor_ = -1.0f;
  const TextMeasure* fitted_measure_ = nullptr;  // the renderer installs its font's after a start
};

// Puts `fits` in one TextSizeGroup (leaving any group they were in) and fits them now.
void share_text_size(const std::vector<FitText*>& fits);

// On a card anchored at the centre of a panel that fills the screen: the card sits `offset`
// below the panel's centre, but never nearer than `top` reference pixels to the top of the
// screen or `bottom` to its bottom (a phone's status bar, the banner strip); where the room
// between is shorter than the card, the card is scaled down to fit it. It follows the card's size,
// which a ShapeLayout may change when the window turns.
class ScreenRoom : public Component {
 public:
  float top = 80.0f;
  float bottom = 150.0f;
  float offset = -75.0f;

  void on_enable() override { place(); }
  void update() override { place(); }
  void place();
};

}  // namespace mf
