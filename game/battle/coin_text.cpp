#include "game/battle/coin_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/progress/match.h"
#include "platform/camera.h"
#include "platform/handle.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/text3d.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace mf {

namespace {

// A coin text as seen from the camera: its centre on the camera's right and up axes and its
// half size there, all in world units.
struct SeenBox {
  float x = 0, y = 0, half_width = 0, half_height = 0;
};

// Glyphs of the game's font are about this share of the line height wide.
constexpr float kGlyphWidth = 0.6f;
// Room kept between two texts side by side, in lines: "3$ 3$" rather than "3$3$".
constexpr float kGap = 0.5f;

// Places a text may take, in text widths across and lines up from where it landed, nearest
// first: a crowd's texts stay by their victims instead of climbing over the screen.
struct Shift {
  int across, up;
};
constexpr Shift kPlaces[] = {{0, 0},  {0, 1},  {1, 0},  {-1, 0}, {1, 1},  {-1, 1}, {0, 2},  {2, 0},
                             {-2, 0}, {1, 2},  {-1, 2}, {2, 1},  {-2, 1}, {0, 3},  {2, 2},  {-2, 2}};

bool is_coin_text(const Text3D& t) {
  const GameObject* parent = t.object().parent();
  return parent && parent->name == coin_text_names::kObject;
}

SeenBox box_at(const Text3D& t, Vec3 at, Vec3 right, Vec3 up) {
  float line = t.font_size;
  const float width = line * (kGlyphWidth * static_cast<float>(t.text.size()) + kGap);
  return {glm::dot(at, right), glm::dot(at, up), 0.5f * width, 0.5f * line};
}

SeenBox seen_box(const Text3D& t, Vec3 right, Vec3 up) { return box_at(t, t.anchor_world_position(), right, up); }

bool overlap(const SeenBox& a, const SeenBox& b) {
  return std::abs(a.x - b.x) < a.half_width + b.half_width && std::abs(a.y - b.y) < a.half_height + b.half_height;
}

// Every coin text's box as the camera sees it, worked out when the first of them rises in a frame
// and kept up to date as each moves itself, so the texts' checks against each other read boxes
// instead of working each one out again for every text that rises. Only a rising text moves
// another's box between two texts' updates: victims turn and walk in their own units' updates,
// which come first (units are made before the texts on them), and in later phases. Any text
// made or anything destroyed since, or another scene, frame or camera axes, works all of them out
// again: the scene tells apart two engines stepped in turn on one thread, whose frame numbers
// and counts may well be the same.
class SeenCoinTexts {
 public:
  struct Seen {
    const Text3D* text;
    SeenBox box;
  };

  static SeenCoinTexts& at(const Scene& scene, Vec3 right, Vec3 up) {
    thread_local SeenCoinTexts seen;
    seen.bring_up_to_date(scene, right, up);
    return seen;
  }

  std::vector<Seen>& all() { return seen_; }

 private:
  void bring_up_to_date(const Scene& scene, Vec3 right, Vec3 up) {
    const std::int64_t frame = Time::frame_count();
    const std::uint64_t deaths = Tracked::deaths();
    const std::size_t texts = Text3D::live().size();
    if (&scene == scene_ && frame == frame_ && deaths == deaths_ && texts == texts_ && same_bits(right, right_) &&
        same_bits(up, up_))
      return;
    scene_ = &scene;
    frame_ = frame;
    deaths_ = deaths;
    texts_ = texts;
    right_ = right;
    up_ = up;
    seen_.clear();
    for (const Text3D* t : Text3D::live())
      if (is_coin_text(*t)) seen_.push_back({t, seen_box(*t, right, up)});
  }

  const Scene* scene_ = nullptr;
  std::int64_t frame_ = -1;
  std::uint64_t deaths_ = 0;
  std::size_t texts_ = 0;
  Vec3 right_{0.0f}, up_{0.0f};
  std::vector<Seen> seen_;
};

// The other shown coin texts as the camera sees them now, each box worked out once for the
// several places and checks one text tries while none of the others moves.
class OtherCoinTexts {
 public:
  // For a text being placed: every box worked out now.
  OtherCoinTexts(const Text3D& label, Vec3 right, Vec3 up) : boxes_(buffer()) {
    boxes_.clear();
    for (const Text3D* other : Text3D::live()) {
      if (other == &label) {
        first_newer_ = boxes_.size();
        continue;
      }
      if (shown(*other) && is_coin_text(*other)) boxes_.push_back(seen_box(*other, right, up));
    }
  }
  // For a rising text: the boxes kept this frame, and the text's own entry, for it to keep its
  // box up to date as it moves.
  OtherCoinTexts(const Text3D& label, SeenCoinTexts& seen) : boxes_(buffer()) {
    boxes_.clear();
    for (SeenCoinTexts::Seen& other : seen.all()) {
      if (other.text == &label) {
        first_newer_ = boxes_.size();
        own_ = &other;
        continue;
      }
      if (shown(*other.text)) boxes_.push_back(other.box);
    }
  }
  // How many of them `box` covers.
  int covering(const SeenBox& box) const {
    int covered = 0;
    for (const SeenBox& other : boxes_) covered += overlap(box, other);
    return covered;
  }
  // Whether `box` covers one made after the label (Text3D::live() is in creation order).
  bool covers_a_newer_one(const SeenBox& box) const {
    for (std::size_t i = first_newer_; i < boxes_.size(); ++i)
      if (overlap(box, boxes_[i])) return true;
    return false;
  }
  // The rising text's own entry in the frame's table (null: placing, or not in it).
  SeenCoinTexts::Seen* own() const { return own_; }

 private:
  static bool shown(const Text3D& t) { return t.active_and_enabled() && !t.text.empty(); }
  // One buffer for every gathering: a text's checks never overlap another's.
  static std::vector<SeenBox>& buffer() {
    thread_local std::vector<SeenBox> boxes;
    return boxes;
  }
  std::vector<SeenBox>& boxes_;
  SeenCoinTexts::Seen* own_ = nullptr;
  std::size_t first_newer_ = std::numeric_limits<std::size_t>::max();
};

// A place whose rise crosses a keep-out area counts as this many covered texts: any place clear
// of the areas is better than one that is not.
constexpr int kAreaWeight = 1000;
// Lines a text may start below where it landed when its rise from there crosses an area.
constexpr int kMostLinesDown = 8;

// How far the text's anchor climbs in the world over its life: kCoinTextRise up in its parent.
Vec3 rise_of(const Text3D& t) {
  const Vec3 start = t.transform().local_position;
  const Vec3 top = start + Vec3(0.0f, kCoinTextRise, 0.0f);
  const GameObject* parent = t.object().parent();
  if (!parent) return top - start;
  return parent->transform().transform_point(top) - parent->transform().transform_point(start);
}

// The bounds on the screen of the text's box, from where it stands (its anchor `at`) to `climb`
// further up in the world: its corners at both ends.
struct ScreenBounds {
  Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
};
ScreenBounds screen_bounds(const Text3D& t, Vec3 at, const Camera& camera, Vec3 right, Vec3 up, Vec3 climb) {
  const SeenBox box = box_at(t, at, right, up);
  ScreenBounds b;
  // With no climb the far end's corners land on the screen where the near end's do (adding a
  // zero can only turn a -0 into a 0, and the screen mapping adds 1 to what it projects), so
  // one end is projected alone.
  const Vec3 ends[] = {at, at + climb};
  const int end_count = climb == Vec3(0.0f) ? 1 : 2;
  for (int e = 0; e < end_count; ++e)
    for (int corner = 0; corner < 4; ++corner) {
      const Vec3 end = ends[e];
      const Vec3 p = end + right * (corner & 1 ? box.half_width : -box.half_width) +
                     up * (corner & 2 ? box.half_height : -box.half_height);
      const Vec3 s = camera.world_to_screen_point(p);
      b.lo = glm::min(b.lo, Vec2(s));
      b.hi = glm::max(b.hi, Vec2(s));
    }
  return b;
}

bool covers_area(const ScreenBounds& b, const std::vector<Handle<RectTransform>>& areas) {
  for (const Handle<RectTransform>& h : areas) {
    const RectTransform* area = h.get();
    if (!area || !area->object().active_in_hierarchy()) continue;
    const Rect r = area->screen_rect();
    if (b.lo.x < r.max().x && b.hi.x > r.x && b.lo.y < r.max().y && b.hi.y > r.y) return true;
  }
  return false;
}

// Whether the text, from where it stands to the top of its rise, covers a shown keep-out area on
// the screen.
bool rise_crosses(const Text3D& t, const Camera& camera, Vec3 right, Vec3 up, const std::vector<Handle<RectTransform>>& areas) {
  return covers_area(screen_bounds(t, t.anchor_world_position(), camera, right, up, rise_of(t)), areas);
}

// The anchor's own axes as the camera sees them: how far one unit of anchored x moves the text
// right on the screen, and one unit of anchored y up (never taken below a third, so a turned
// victim cannot send the text far off).
float seen_share(Vec3 axis, Vec3 camera_axis) {
  const float share = glm::dot(axis, camera_axis);
  return std::copysign(std::max(std::abs(share), 1.0f / 3.0f), share);
}

// The texts of quick hits start at nearly the same place, on one victim or on neighbours in a
// crowd. A new text takes the nearest place, a text's width aside or a line up at a time, where
// it covers none of the coin texts shown now as the camera sees them and its rise stays out of
// the keep-out areas; in a crowd too thick for any, the place that covers fewest. A text that
// would rise into an area first tries to start a line lower at a time, so that it stays by its
// victim rather than jumping over the area.
void clear_of_other_coin_texts(Text3D& label, const std::vector<Handle<RectTransform>>& areas) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  const Vec3 right = camera->transform().right(), up = camera->transform().up();
  const Quat turn = label.transform().rotation();
  const SeenBox box = seen_box(label, right, up);
  const Vec2 step{2.0f * box.half_width / seen_share(turn * Vec3(1, 0, 0), right),
                  2.0f * box.half_height / seen_share(turn * Vec3(0, 1, 0), up)};
  const Vec2 landed = label.anchored_position;
  Vec2 best = landed;
  const OtherCoinTexts others(label, right, up);
  int fewest = std::numeric_limits<int>::max();
  auto covered_at = [&](Vec2 place) {
    label.anchored_position = place;
    const bool crosses = !areas.empty() && rise_crosses(label, *camera, right, up, areas);
    return others.covering(seen_box(label, right, up)) + (crosses ? kAreaWeight : 0);
  };
  auto take = [&](Vec2 place) {
    const int covered = covered_at(place);
    if (covered < fewest) {
      fewest = covered;
      best = place;
    }
    return covered == 0;
  };
  if (!areas.empty() && covered_at(landed) >= kAreaWeight)
    for (int down = 1; down <= kMostLinesDown; ++down)
      if (take(landed - Vec2(0.0f, static_cast<float>(down)) * step)) return;
  for (const Shift& shift : kPlaces)
    if (take(landed + Vec2(static_cast<float>(shift.across), static_cast<float>(shift.up)) * step)) return;
  label.anchored_position = best;
}

}  // namespace

void CoinTextRise::start() { base_height_ = transform().local_position.y; }

void CoinTextRise::update() {
  Text3D* label = get<Text3D>();
  if (!label || !label->enabled()) return;
  const float dt = Time::delta_time();
  age_ += dt;
  const float t = std::min(age_ / kCoinTextSeconds, 1.0f);
  const float goal = kCoinTextRise * (1.0f - (1.0f - t) * (1.0f - t));
  // Never quicker than the rise at its start, so a text that waited catches up without a jump.
  const float next = std::min(goal, climbed_ + 2.0f * kCoinTextRise / kCoinTextSeconds * dt);
  Vec3& at = transform().local_position;
  const Camera* camera = Camera::main();
  if (!camera) {
    climbed_ = next;
    at.y = base_height_ + climbed_;
  } else {
    const Vec3 right = camera->transform().right(), up = camera->transform().up();
    const GameObject* root = object().parent();
    const CoinTextKeepOut* keep_out = root ? root->get<CoinTextKeepOut>() : nullptr;
    auto in_area = [&](Vec3 anchor) {
      return keep_out && covers_area(screen_bounds(*label, anchor, *camera, right, up, Vec3(0.0f)), keep_out->areas);
    };
    SeenCoinTexts& seen = SeenCoinTexts::at(object().scene(), right, up);
    const OtherCoinTexts others(*label, seen);
    SeenCoinTexts::Seen* own = others.own();
    const float stood = at.y;
    const SeenBox stayed = own ? own->box : seen_box(*label, right, up);
    const int covered = others.covering(stayed);
    at.y = base_height_ + next;
    Vec3 anchor = label->anchor_world_position();
    SeenBox box = box_at(*label, anchor, right, up);
    bool shown_in_area = in_area(anchor);
    if (shown_in_area || others.covering(box) > covered) {
      at.y = base_height_ + climbed_;
      anchor = label->anchor_world_position();
      box = same_bits(at.y, stood) ? stayed : box_at(*label, anchor, right, up);
      shown_in_area = in_area(anchor);
    } else {
      climbed_ = next;
    }
    if (own) own->box = box;
    if (shown_in_area) {
      label->set_enabled(false);
      return;
    }
    if (quick_fade_ < 1.0f || others.covers_a_newer_one(box))
      quick_fade_ = std::max(0.0f, quick_fade_ - dt / kCoinTextQuickFade);
  }
  constexpr float kFadeFrom = 0.65f;  // share of its life the text is shown in full
  label->color.a = std::min(1.0f, (1.0f - t) / (1.0f - kFadeFrom)) * quick_fade_;
  if (quick_fade_ <= 0.0f) label->set_enabled(false);
}

Template keeping_out_of(Template text, std::vector<Handle<RectTransform>> areas) {
  if (!text) return text;
  return [text = std::move(text), areas = std::move(areas)](GameObject& root) {
    text(root);
    root.add<CoinTextKeepOut>().areas = areas;
  };
}

void pay_hit_coins(GameObject& at, const Template& text, int coins, Match* match) {
  Debug::log(coin_text_names::kLogCoins);
  Text3D* label = nullptr;
  const CoinTextKeepOut* keep_out = nullptr;
  if (text) {
    GameObject& copy = at.scene().instantiate(text, at.transform().position(), Quat(1, 0, 0, 0), &at, coin_text_names::kObject);
    label = copy.get_in_children<Text3D>(true);
    keep_out = copy.get<CoinTextKeepOut>();
    if (label) label->anchored_position.x = Random::range(-1.0f, 1.0f);
    destroy(copy, kCoinTextSeconds);
  }
  if (label) {
    label->text = std::to_string(coins) + "$";
    static const std::vector<Handle<RectTransform>> kNoAreas;
    clear_of_other_coin_texts(*label, keep_out ? keep_out->areas : kNoAreas);
  }
  if (match) match->earn(coins);
}

}  // namespace mf
