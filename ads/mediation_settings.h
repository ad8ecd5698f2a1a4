#pragma once
// The ad configuration: both ad networks' identifiers per platform, the preference key that
// switches banners off, and the personalisation flag of the primary adapter.
//
// The identifiers come from data/ads.toml (see the comments there for their forms); the values
// are in place before any ad component reads them, because each of them calls ensure_loaded()
// first. If the file cannot be read, the error is logged once and the ids stay empty: the
// networks then refuse every request, and the game plays on without ads.
//
// The primary network always uses the Android ids, on every platform. The secondary network
// uses the iOS ids on the iOS build and the Android ids everywhere else (secondary_for_platform).

#include <filesystem>
#include <string>

namespace mf {

struct MediationSettings {
  // Name of the preference key whose value 1 means "show no banners". Nothing writes it.
  static inline std::string removeads = "removead";
  static inline std::string testDeviceIDForNevra;

  static inline std::string Android_applicationId;
  static inline std::string Android_smartBannerAdUnitId_1, Android_smartBannerAdUnitId_2, Android_smartBannerAdUnitId_3;
  static inline std::string Android_MediumRectAdUnitId_1, Android_MediumRectAdUnitId_2, Android_MediumRectAdUnitId_3;
  static inline std::string Android_Interstial_ad1, Android_Interstial_ad2, Android_Interstial_ad3;
  static inline std::string Android_rewardedAdUnitId1, Android_rewardedAdUnitId2, Android_rewardedAdUnitId3;
  static inline std::string Ovlo_Android_AdsID;
  static inline std::string Android_rewardedPlacementId = "Rewarded_Android";
  static inline std::string Android_interstitialPlacementId = "Interstitial_Android";
  static inline std::string Android_bannerPlacementId = "Banner_Android";

  static inline std::string IOS_applicationId;
  static inline std::string IOS_AppOpen_id;
  static inline std::string IOS_smartBannerAdUnitId_1, IOS_smartBannerAdUnitId_2, IOS_smartBannerAdUnitId_3;
  static inline std::string IOS_MediumRectAdUnitId_1, IOS_MediumRectAdUnitId_2, IOS_MediumRectAdUnitId_3;
  static inline std::string IOS_Interstial_ad1, IOS_Interstial_ad2, IOS_Interstial_ad3;
  static inline std::string IOS_rewardedAdUnitId1, IOS_rewardedAdUnitId2, IOS_rewardedAdUnitId3;
  static inline std::string Ovlo_IOS_AdsID;
  static inline std::string IOS_rewardedPlacementId = "Rewarded_iOS";
  static inline std::string IOS_interstitialPlacementId = "Interstitial_iOS";
  static inline std::string IOS_bannerPlacementId = "Banner_iOS";

  // Process-wide, false at launch; AdsPlugin::initiliazePlugin sets it. Unrelated to the
  // consent screen's stored answer.
  static inline bool userConsent = false;

  // Reads data/ads.toml (from the game's data folder) the first time; later calls do nothing.
  static void ensure_loaded();
  // Reads `file` now, replacing the ids and the sandbox settings. On failure logs the error
  // and returns false, leaving the values as they were.
  static bool load(const std::filesystem::path& file);

  // The secondary network's value for the running platform: `ios` on the iOS build, `android`
  // on every other platform. Asked afresh at every call.
  static const std::string& secondary_for_platform(const std::string& ios, const std::string& android);
};

}  // namespace mf
