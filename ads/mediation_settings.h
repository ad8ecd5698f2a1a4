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
  static inline std::string remove_ads = "removead";
  static inline std::string test_device_id_for_nevra;

  static inline std::string android_application_id;
  static inline std::string android_smart_banner_ad_unit_id_1, android_smart_banner_ad_unit_id_2, android_smart_banner_ad_unit_id_3;
  static inline std::string android_medium_rect_ad_unit_id_1, android_medium_rect_ad_unit_id_2, android_medium_rect_ad_unit_id_3;
  static inline std::string android_interstitial_ad_1, android_interstitial_ad_2, android_interstitial_ad_3;
  static inline std::string android_rewarded_ad_unit_id_1, android_rewarded_ad_unit_id_2, android_rewarded_ad_unit_id_3;
  static inline std::string ovlo_android_ads_id;
  static inline std::string android_rewarded_placement_id = "Rewarded_Android";
  static inline std::string android_interstitial_placement_id = "Interstitial_Android";
  static inline std::string android_banner_placement_id = "Banner_Android";

  static inline std::string ios_application_id;
  static inline std::string ios_app_open_id;
  static inline std::string ios_smart_banner_ad_unit_id_1, ios_smart_banner_ad_unit_id_2, ios_smart_banner_ad_unit_id_3;
  static inline std::string ios_medium_rect_ad_unit_id_1, ios_medium_rect_ad_unit_id_2, ios_medium_rect_ad_unit_id_3;
  static inline std::string ios_interstitial_ad_1, ios_interstitial_ad_2, ios_interstitial_ad_3;
  static inline std::string ios_rewarded_ad_unit_id_1, ios_rewarded_ad_unit_id_2, ios_rewarded_ad_unit_id_3;
  static inline std::string ovlo_ios_ads_id;
  static inline std::string ios_rewarded_placement_id = "Rewarded_iOS";
  static inline std::string ios_interstitial_placement_id = "Interstitial_iOS";
  static inline std::string ios_banner_placement_id = "Banner_iOS";

  // Process-wide, false at launch; AdsPlugin::initialize_plugin sets it. Unrelated to the
  // consent screen's stored answer.
  static inline bool user_consent = false;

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
