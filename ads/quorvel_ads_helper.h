#pragma once
// Numbered ad slots of the primary network: slots 1, 2, 3 for each of smart banner, medium
// rectangle, interstitial and rewarded. Each slot operation makes exactly one adapter call with
// the slot's configured ad unit id (always the Android ids, on every platform). No reachability
// check: the callers make it. With no adapter in the loaded scenes the operations do nothing
// and the queries answer false.

#include <string>

#include "platform/ads.h"

namespace mf {

struct QuorvelAdsHelper {
  static inline ads::primary::AdPosition smartBanner_Position = ads::primary::AdPosition::Bottom;
  static inline ads::primary::AdPosition RectBanner_Position = ads::primary::AdPosition::BottomRight;
  static inline std::string applicationId;
  static inline std::string smartBannerAdUnitId_1, smartBannerAdUnitId_2, smartBannerAdUnitId_3;
  static inline std::string MediumRectAdUnitId_1, MediumRectAdUnitId_2, MediumRectAdUnitId_3;
  static inline std::string Interstial_ad1, Interstial_ad2, Interstial_ad3;
  static inline std::string rewardedAdUnitId1, rewardedAdUnitId2, rewardedAdUnitId3;

  // Copies the ids from MediationSettings the first time (every operation calls it first).
  static void ensure_initialised();
  // Copies them again (tests that load another configuration).
  static void reload_ids();

  static void LoadSmartBanner_1();
  static void LoadSmartBanner_2();
  static void LoadSmartBanner_3();
  static void LoadRectBanner_1();
  static void LoadRectBanner_2();
  static void LoadRectBanner_3();
  static void ShowSmartBanner_1();
  static void ShowSmartBanner_2();
  static void ShowSmartBanner_3();
  static void ShowRectBanner_1();
  static void ShowRectBanner_2();
  static void ShowRectBanner_3();
  static bool Is_SmartBanner_1_Available();
  static bool Is_SmartBanner_2_Available();
  static bool Is_SmartBanner_3_Available();
  static bool Is_RectBanner_1_Available();
  static bool Is_RectBanner_2_Available();
  static bool Is_RectBanner_3_Available();
  static void Show_interStitialAd_1();
  static void Show_interStitialAd_2();
  static void Show_interStitialAd_3();
  static bool is_Interstitial_ad_1_Available();
  static bool is_Interstitial_ad_2_Available();
  static bool is_Interstitial_ad_3_Available();
  static void LoadRewardedVideo1();
  static void LoadRewardedVideo2();
  static void LoadRewardedVideo3();
  static bool IsRewardedAvailable_ad1();
  static bool IsRewardedAvailable_ad2();
  static bool IsRewardedAvailable_ad3();
  static void ShowRewardedVideoAd_1();
  static void ShowRewardedVideoAd_2();
  static void ShowRewardedVideoAd_3();

  static void LoadAll_SmartBannerAds();
  static void LoadAll_RectBannerAds();
  static void Load_All_interstital_Ads();
  static void Load_All_Rewarded_Ads();
  static void Hide_allSmartBanner();
  static void Hide_allRect_Banner();
  static void HideAllBannerAds();
  // The warm-up: request all six banners, load the three interstitials and the three rewarded
  // ads, then hide every primary banner.
  static void LoadAllAds();

  // The slot (1..3) of a configured unit id of the given format, 0 if it is none of them.
  static int slot_of(ads::AdFormat format, const std::string& unit_id);
};

}  // namespace mf
