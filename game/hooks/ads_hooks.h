#pragma once
// The ad calls the game screen makes. The game scene's builder connects them to its ad manager;
// unconnected, a call shows no ad. Like the ad manager's own calls they take no argument and
// report nothing, so callers grant rewards right after.

#include <functional>

namespace mf {

struct AdHooks {
  std::function<void()> show_smart_banner;            // the banner strip
  std::function<void()> show_reward_ad;               // a rewarded ad from whichever network has one
  std::function<void()> show_secondary_interstitial;  // the secondary network's interstitial
  std::function<void()> show_interstitial;            // an interstitial from whichever network has one
  // The banners on screen go (the no-banner purchase).
  std::function<void()> hide_top_banners;
  std::function<void()> hide_rect_banners;
  std::function<void()> hide_secondary_top_banner;

  static void call(const std::function<void()>& hook) {
    if (hook) hook();
  }
};

}  // namespace mf
