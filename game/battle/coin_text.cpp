#include "game/battle/coin_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/progress/match.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/text3d.h"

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

SeenBox seen_box(const Text3D& t, Vec3 right, Vec3 up) {
  Vec3 at = t.anchor_world_position();
  float line = t.font_size;
  const float width = line * (kGlyphWidth * static_cast<float>(t.text.size()) + kGap);
  return {glm::dot(at, right), glm::dot(at, up), 0.5f * width, 0.5f * line};
}

bool overlap(const SeenBox& a, const SeenBox& b) {
  return std::abs(a.x - b.x) < a.half_width + b.half_width && std::abs(a.y - b.y) < a.half_height + b.half_height;
}

int covered_by_others(const Text3D& label, Vec3 right, Vec3 up) {
  const SeenBox mine = seen_box(label, right, up);
  int covered = 0;
  for (const Text3D* other : Text3D::live()) {
    if (other == &label || !other->active_and_enabled() || other->text.empty() || !is_coin_text(*other)) continue;
    covered += overlap(mine, seen_box(*other, right, up));
  }
  return covered;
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
// it covers none of the coin texts shown now as the camera sees them; in a crowd too thick for
// any, the place that covers fewest.
void clear_of_other_coin_texts(Text3D& label) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  const Vec3 right = camera->transform().right(), up = camera->transform().up();
  const Quat turn = label.transform().rotation();
  const SeenBox box = seen_box(label, right, up);
  const Vec2 step{2.0f * box.half_width / seen_share(turn * Vec3(1, 0, 0), right),
                  2.0f * box.half_height / seen_share(turn * Vec3(0, 1, 0), up)};
  const Vec2 landed = label.anchored_position;
  Vec2 best = landed;
  int fewest = std::numeric_limits<int>::max();
  for (const Shift& shift : kPlaces) {
    label.anchored_position = landed + Vec2(static_cast<float>(shift.across), static_cast<float>(shift.up)) * step;
    const int covered = covered_by_others(label, right, up);
    if (covered == 0) return;
    if (covered < fewest) {
      fewest = covered;
      best = label.anchored_position;
    }
  }
  label.anchored_position = best;
}

}  // namespace

void pay_hit_coins(GameObject& at, const Template& text, int coins, Match* match) {
  Debug::log(coin_text_names::kLogCoins);
  Text3D* label = nullptr;
  if (text) {
    GameObject& copy = at.scene().instantiate(text, at.transform().position(), Quat(1, 0, 0, 0), &at, coin_text_names::kObject);
    label = copy.get_in_children<Text3D>(true);
    if (label) label->anchored_position.x = Random::range(-1.0f, 1.0f);
    destroy(copy, kCoinTextSeconds);
  }
  if (label) {
    label->text = std::to_string(coins) + "$";
    clear_of_other_coin_texts(*label);
  }
  if (match) match->earn(coins);
}

}  // namespace mf
