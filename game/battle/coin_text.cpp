#include "game/battle/coin_text.h"

#include <cmath>
#include <cstddef>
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
constexpr int kMostLinesUp = 12;

bool is_coin_text(const Text3D& t) {
  const GameObject* parent = t.object().parent();
  return parent && parent->name == coin_text_names::kObject;
}

SeenBox seen_box(const Text3D& t, Vec3 right, Vec3 up) {
  Vec3 at = t.anchor_world_position();
  float line = t.font_size;
  return {glm::dot(at, right), glm::dot(at, up), 0.5f * line * kGlyphWidth * static_cast<float>(t.text.size()), 0.5f * line};
}

bool overlap(const SeenBox& a, const SeenBox& b) {
  return std::abs(a.x - b.x) < a.half_width + b.half_width && std::abs(a.y - b.y) < a.half_height + b.half_height;
}

// The texts of quick hits start at nearly the same place, on one victim or on neighbours in a
// crowd. A new text goes up a line at a time until it covers none of the coin texts shown now,
// as the camera sees them; the older ones have risen already, so the stack keeps its order.
void lift_clear_of_other_coin_texts(Text3D& label) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  Vec3 right = camera->transform().right();
  Vec3 up = camera->transform().up();
  for (int step = 0; step < kMostLinesUp; ++step) {
    SeenBox mine = seen_box(label, right, up);
    bool covered = false;
    for (const Text3D* other : Text3D::live()) {
      if (other == &label || !other->active_and_enabled() || other->text.empty() || !is_coin_text(*other)) continue;
      if (overlap(mine, seen_box(*other, right, up))) {
        covered = true;
        break;
      }
    }
    if (!covered) return;
    label.anchored_position.y += label.font_size;
  }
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
    lift_clear_of_other_coin_texts(*label);
  }
  if (match) match->earn(coins);
}

}  // namespace mf
