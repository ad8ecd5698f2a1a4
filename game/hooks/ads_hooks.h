#pragma once
// The ad calls the game screen makes. The ad manager connects them when it is created
// and clears them when it goes; unconnected, a call shows no ad. Like the ad manager's own
// calls they take no argument and report nothing, so callers grant rewards right after.

#include <functional>

namespace mf::ads_hooks {

inline std::function<void()> Show_Available_SmartBanner;
inline std::function<void()> ShowAvailableRewardAds;
inline std::function<void()> Show_Ovlo_Interstitial_Ad;
inline std::function<void()> ShowAvailable_ad;  // an interstitial from whichever network has one
// The banners on screen go (the no-banner purchase).
inline std::function<void()> Hide_All_Available_topBanners;
inline std::function<void()> Hide_All_Available_RectBanners;
inline std::function<void()> Hide_Ovlo_Top_Banner;

inline void call(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace mf::ads_hooks
