#include "game/battle/coin_text.h"

#include <string>

#include "game/progress/match.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/text3d.h"

namespace mf {

void pay_hit_coins(GameObject& at, const Template& text, int coins, Match* match) {
  Debug::log(coin_text_names::kLogCoins);
  Text3D* label = nullptr;
  if (text) {
    GameObject& copy = at.scene().instantiate(text, at.transform().position(), Quat(1, 0, 0, 0), &at, coin_text_names::kObject);
    label = copy.get_in_children<Text3D>(true);
    if (label) label->anchored_position.x = Random::range(-1.0f, 1.0f);
    destroy(copy, kCoinTextSeconds);
  }
  if (label) label->text = std::to_string(coins) + "$";
  if (match) match->earn(coins);
}

}  // namespace mf
