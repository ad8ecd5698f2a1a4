#pragma once
// The coins of one paying hit: the floating text on the victim ("5$") and the money, added first
// to the level's earnings and then to the balance, so both grow by the same amount.

#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace mf {

class Match;
class RectTransform;

// The names that leave the program (the log line of a paying hit, the text object's name); logs
// and the dump use them as they are, whatever the code is called.
namespace coin_text_names {
inline constexpr const char* kLogCoins = "coins";
inline constexpr const char* kObject = "coin_text";
}  // namespace coin_text_names

// Seconds a coin text floats before it goes, and how far it climbs meanwhile (world units up).
inline constexpr float kCoinTextSeconds = 1.0f;
inline constexpr float kCoinTextRise = 1.2f;

// On the root of a coin text: the screen's UI areas (the boss bar) its text keeps out of for the
// whole of its rise, while they are shown.
class CoinTextKeepOut : public Component {
 public:
  std::vector<Handle<RectTransform>> areas;
};

// `text` with its copies keeping out of `areas` (a CoinTextKeepOut on each copy's root).
Template keeping_out_of(Template text, std::vector<Handle<RectTransform>> areas);

// Logs "coins"; places a copy of `text` at `at` as its child (so it rides along with the victim),
// shifted sideways at random by up to one unit, then moved to the nearest place clear of the other
// coin texts the camera shows (a text's width aside or a line up at a time) whose rise also stays
// clear of the copy's keep-out areas (when no such place is near, the text starts lower), reading
// `coins` followed by "$"; pays `coins` into the match (the level's earnings, then the balance).
// An empty template shows nothing but still pays.
void pay_hit_coins(GameObject& at, const Template& text, int coins, Match* match);

}  // namespace mf
