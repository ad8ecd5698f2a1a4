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

// On a coin text's label (the object with its Text3D): its rise of kCoinTextRise over
// kCoinTextSeconds, quick at first and slowing (out-quad), and its fade over the last 35 % of that
// time. As the camera sees it, the text never moves into a shown keep-out area of its root, nor
// onto more of the other coin texts than it already covers: a newer text, quicker in its rise than
// an older one slowing above it, waits under it instead of running into it. A text that covers a
// keep-out area anyway (its victim moved it there) is hidden at once; of two texts that cover each
// other anyway (a crowd with no room left), the older fades out within kCoinTextQuickFade.
class CoinTextRise : public Component {
 public:
  void start() override;
  void update() override;

  // Seconds the text has lived; how far it has climbed (world units in its parent).
  float age() const { return age_; }
  float climbed() const { return climbed_; }

 private:
  float base_height_ = 0;
  float age_ = 0;
  float climbed_ = 0;
  float quick_fade_ = 1;  // 1 until it must give way to a newer text, then down to 0
};
inline constexpr float kCoinTextQuickFade = 0.15f;  // seconds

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
