#pragma once
// The spin bar of the win panel: a pointer runs back and forth over bands of multipliers; the
// claim button pays the level's coins again times (multiplier - 1) after a rewarded ad, the
// no-thanks button (offered after 1.5 s) shows an interstitial and pays nothing. Both reload.

#include <optional>

#include "game/hooks/game_hooks.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class Label;
class Progress;
class RectTransform;

class SpinPrize : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kClaim = "button_Claim";
    static constexpr const char* kNoThanks = "button_NoThanks";
  };

  Handle<RectTransform> arrow;  // its local x selects the multiplier
  Handle<GameObject> no_thanks_btn;
  float speed_arrow = 400.0f;
  float min_dist_arrow = -240.0f;
  float max_dist_arrow = 240.0f;
  Handle<Label> coin_text;
  Vec2 direction{1.0f, 0.0f};
  bool active = true;
  int total_earning = 0;
  int multi = 0;  // 0 until the pointer first lies in a band
  Handle<Progress> progress;  // the level's earnings and the wallet (handed by the scene)
  Handle<GameHooks> hooks;    // the scene's ad calls

  void awake() override;
  void start() override;
  void update() override;

  void claim_button();
  void no_thanks_button();
  void complete_ads_video(bool completed);

  // The multiplier of the band at a local x: [-250,-160) 2, [-160,-52) 3, [-52,57) 5, [57,165) 4,
  // [165,250) 2; nothing outside.
  static std::optional<int> band_at(float x);

 private:
  Routine offer_no_thanks();
  Routine claim();
};

}  // namespace mf
