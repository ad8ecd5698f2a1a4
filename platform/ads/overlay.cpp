// The sandbox's UI: the full-screen overlay and the banner strips. They are ordinary UI objects
// on canvases of the persistent scene, above every game canvas, so the renderer draws them and
// `click ad_close` finds the close button like any other.
#include <cmath>
#include <string>

#include "platform/ads/sandbox_runtime.h"
#include "platform/ads/sandbox_settings.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace mf::ads::detail {

namespace {

constexpr int kBannerSortOrder = 30000;
constexpr int kOverlaySortOrder = 31000;  // a full-screen ad covers the banners too

// Codes 0 to 2 are the top edge from left to right and 3 to 5 the bottom edge, with y growing
// downwards: 4 gives {0.5, 1}, the middle of the bottom edge. Code 6, and any other value, lands
// in the centre.
Vec2 anchor_point(int anchor) {
  switch (anchor) {
    case 0: return {0.0f, 0.0f};
    case 1: return {0.5f, 0.0f};
    case 2: return {1.0f, 0.0f};
    case 3: return {0.0f, 1.0f};
    case 4: return {0.5f, 1.0f};
    case 5: return {1.0f, 1.0f};
    default: return {0.5f, 0.5f};
  }
}

std::string describe(const OnScreenAd& ad) {
  return std::string("Sandbox ad - ") + network_name(ad.network) + " " + format_name(ad.format) + "\n" + ad.unit;
}

GameObject& ui_object(std::string name, GameObject& parent) {
  return SceneManager::persistent().create(std::move(name), &parent);
}

Label& add_label(GameObject& o, std::string text, float size, Vec4 color) {
  auto& label = o.add<Label>();
  label.text = std::move(text);
  label.font_size = size;
  label.color = color;
  return label;
}

// Rounds the remaining time up, so with a 5 second reward and 1.2 seconds on screen the text reads
// 4. The value stops at 0 if the time has run out before earned is set. Ads without a reward get
// an empty text.
std::string countdown_text(const FullScreenState& fs, double now, float reward_seconds) {
  if (!fs.rewarded) return "";
  if (fs.earned) return "Reward earned";
  int left = static_cast<int>(std::ceil(reward_seconds - (now - fs.opened_at)));
  return "Reward in " + std::to_string(left < 0 ? 0 : left) + " s";
}

}  // namespace

int anchor_of(primary::AdPosition p) {
  switch (p) {
    case primary::AdPosition::Top: return 1;
    case primary::AdPosition::Bottom: return 4;
    case primary::AdPosition::TopLeft: return 0;
    case primary::AdPosition::TopRight: return 2;
    case primary::AdPosition::BottomLeft: return 3;
    case primary::AdPosition::BottomRight: return 5;
    case primary::AdPosition::Center: return 6;
  }
  // Reached only by a value outside the enumeration, which is then placed at the bottom centre.
  return 4;
}

int anchor_of(secondary::BannerPosition p) {
  switch (p) {
    case secondary::BannerPosition::TopLeft: return 0;
    case secondary::BannerPosition::TopCenter: return 1;
    case secondary::BannerPosition::TopRight: return 2;
    case secondary::BannerPosition::BottomLeft: return 3;
    case secondary::BannerPosition::BottomCenter: return 4;
    case secondary::BannerPosition::BottomRight: return 5;
    case secondary::BannerPosition::Center: return 6;
  }
  return 4;
}

// Builds the overlay as canvas, panel, then title, countdown and close button. Without a root
// object it builds nothing and returns an empty handle, which update_overlay_ui later skips.
Handle<GameObject> make_overlay_ui(Runtime& rt, const FullScreenState& fs) {
  GameObject* root = rt.root.get();
  if (!root) return {};
  GameObject& overlay = ui_object("ad_overlay", *root);
  overlay.add<Canvas>().sort_order = kOverlaySortOrder;

  GameObject& panel = ui_object("ad_panel", overlay);
  panel.add<RectTransform>().stretch();
  panel.add<Image>().color = {0.06f, 0.07f, 0.10f, 0.97f};

  GameObject& title = ui_object("ad_title", panel);
  title.add<RectTransform>().anchor_at({0.5f, 0.5f}, {960, 400}, {0, -200});
  add_label(title, describe(fs.ad) + (fs.test_ad ? "\n(test mode)" : ""), 44, {1, 1, 1, 1});

  GameObject& countdown = ui_object("ad_countdown", panel);
  countdown.add<RectTransform>().anchor_at({0.5f, 0.5f}, {960, 120}, {0, 200});
  // Passing opened_at as the current time makes the elapsed time zero, so the countdown starts at
  // the full reward_seconds.
  add_label(countdown, countdown_text(fs, fs.opened_at, sandbox_settings().reward_seconds), 60, {1, 0.85f, 0.3f, 1});

  GameObject& close = ui_object("ad_close", panel);
  close.add<RectTransform>().anchor_at({1, 0}, {140, 140}, {-100, 100});
  auto& image = close.add<Image>();
  image.color = {0.9f, 0.9f, 0.9f, 1};
  // Half of the 140 side, which makes the button a circle.
  image.corner_radius = 70;
  int id = fs.id;
  close.add<Button>().on_click.add_listener([id] { close_full_screen(id, true); });
  GameObject& cross = ui_object("ad_close_label", close);
  add_label(cross, "X", 70, {0.1f, 0.1f, 0.1f, 1}).bold = true;
  return overlay.handle();
}

void update_overlay_ui(const FullScreenState& fs, double now, float reward_seconds) {
  GameObject* overlay = fs.ui.get();
  if (!overlay) return;
  // This path must match the object names given in make_overlay_ui; if they differ, the countdown
  // keeps its first text.
  if (GameObject* c = overlay->find_child("ad_panel/ad_countdown"))
    if (auto* label = c->get<Label>()) label->text = countdown_text(fs, now, reward_seconds);
}

// Builds one strip on its own canvas. With full_width set, width is ignored and only the row of
// the anchor counts, so codes 3, 4 and 5 give the same strip.
Handle<GameObject> make_banner_ui(Runtime& rt, const OnScreenAd& ad, float width, float height, bool full_width,
                                  int anchor) {
  GameObject* root = rt.root.get();
  if (!root) return {};
  GameObject& strip = ui_object(std::string("ad_banner_") + network_name(ad.network) + "_" + format_name(ad.format),
                                *root);
  strip.add<Canvas>().sort_order = kBannerSortOrder;
  GameObject& body = ui_object("ad_banner", strip);
  auto& rect = body.add<RectTransform>();
  Vec2 a = anchor_point(anchor);
  if (full_width) {
    // Anchors at x 0 and 1 stretch the strip across its parent, so the zero width in size_delta
    // means no difference from the parent's width. The pivot shares the anchor's y, which keeps
    // the strip inside the edge: at the bottom (y 1) a height of 150 extends upwards.
    rect.anchor_min = {0, a.y};
    rect.anchor_max = {1, a.y};
    rect.pivot = {0.5f, a.y};
    rect.anchored_position = {0, 0};
    rect.size_delta = {0, height};
  } else {
    rect.anchor_at(a, {width, height});
  }
  body.add<Image>().color = ad.network == Network::Primary ? Vec4{0.95f, 0.95f, 0.98f, 1} : Vec4{0.2f, 0.2f, 0.25f, 1};
  GameObject& text = ui_object("ad_banner_label", body);
  Vec4 ink = ad.network == Network::Primary ? Vec4{0.1f, 0.1f, 0.15f, 1} : Vec4{1, 1, 1, 1};
  add_label(text, describe(ad), 34, ink);
  return strip.handle();
}

}  // namespace mf::ads::detail
