#pragma once
// The coins of one paying hit: the floating text on the victim ("5$") and the money, added first
// to the level's earnings and then to the balance, so both grow by the same amount.

#include "platform/object.h"
#include "platform/scene.h"

namespace mf {

class Match;

// The names that leave the program (the log line of a paying hit, the text object's name); logs
// and the dump use them as they are, whatever the code is called.
namespace coin_text_names {
inline constexpr const char* kLogCoins = "coins";
inline constexpr const char* kObject = "coin_text";
}  // namespace coin_text_names

// Seconds a coin text floats before it goes.
inline constexpr float kCoinTextSeconds = 1.0f;

// Logs "coins"; places a copy of `text` at `at` as its child (so it rides along with the victim),
// shifted sideways at random by up to one unit, then moved to the nearest place clear of the other
// coin texts the camera shows (a text's width aside or a line up at a time), reading `coins`
// followed by "$"; pays `coins` into the match (the level's earnings, then the balance). An empty template shows nothing but
// still pays.
void pay_hit_coins(GameObject& at, const Template& text, int coins, Match* match);

}  // namespace mf
