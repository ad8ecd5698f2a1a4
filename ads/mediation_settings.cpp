/*
 * Reads the ad configuration and copies it into the static strings the ad components take their
 * ids from. One process-wide flag makes ensure_loaded read the default file at most once, while
 * load can be called directly to replace the values from another file. Components that copied the
 * ids earlier keep the old ones until they copy again.
 */
#include "ads/mediation_settings.h"

#include "data/ads_data.h"
#include "data/data_dir.h"
#include "platform/app.h"
#include "platform/log.h"

namespace mf {

namespace {
bool g_loaded = false;
}

void MediationSettings::ensure_loaded() {
  if (g_loaded) return;
  // The flag stays set even if the read fails, so a missing file is tried and logged once, not at
  // every ad request.
  g_loaded = true;
  load(data_dir() / "ads.toml");
}

bool MediationSettings::load(const std::filesystem::path& file) {
  // Set here too, so that a direct load of another file is not overwritten by a later
  // ensure_loaded.
  g_loaded = true;
  auto config = load_ads_config(file);
  // Leaving before the first assignment avoids a mix of old and new ids.
  if (!config) {
    Debug::error("ads: " + config.error() + " (ads stay off until the file is fixed)");
    return false;
  }
  const AdsConfig& c = config.value();
  const PrimaryIds& a = c.primary_android;
  android_application_id = a.application_id;
  // The file's lists count from 0 and the slot names from 1, so smart_banner[0] fills slot 1 and
  // smart_banner[2] slot 3.
  android_smart_banner_ad_unit_id_1 = a.smart_banner[0];
  android_smart_banner_ad_unit_id_2 = a.smart_banner[1];
  android_smart_banner_ad_unit_id_3 = a.smart_banner[2];
  android_medium_rect_ad_unit_id_1 = a.medium_rectangle[0];
  android_medium_rect_ad_unit_id_2 = a.medium_rectangle[1];
  android_medium_rect_ad_unit_id_3 = a.medium_rectangle[2];
  android_interstitial_ad_1 = a.interstitial[0];
  android_interstitial_ad_2 = a.interstitial[1];
  android_interstitial_ad_3 = a.interstitial[2];
  android_rewarded_ad_unit_id_1 = a.rewarded[0];
  android_rewarded_ad_unit_id_2 = a.rewarded[1];
  android_rewarded_ad_unit_id_3 = a.rewarded[2];
  ovlo_android_ads_id = c.secondary_android.game_id;
  android_rewarded_placement_id = c.secondary_android.rewarded;
  android_interstitial_placement_id = c.secondary_android.interstitial;
  android_banner_placement_id = c.secondary_android.banner;

  const PrimaryIds& i = c.primary_ios;
  ios_application_id = i.application_id;
  ios_app_open_id = i.app_open;
  ios_smart_banner_ad_unit_id_1 = i.smart_banner[0];
  ios_smart_banner_ad_unit_id_2 = i.smart_banner[1];
  ios_smart_banner_ad_unit_id_3 = i.smart_banner[2];
  ios_medium_rect_ad_unit_id_1 = i.medium_rectangle[0];
  ios_medium_rect_ad_unit_id_2 = i.medium_rectangle[1];
  ios_medium_rect_ad_unit_id_3 = i.medium_rectangle[2];
  ios_interstitial_ad_1 = i.interstitial[0];
  ios_interstitial_ad_2 = i.interstitial[1];
  ios_interstitial_ad_3 = i.interstitial[2];
  ios_rewarded_ad_unit_id_1 = i.rewarded[0];
  ios_rewarded_ad_unit_id_2 = i.rewarded[1];
  ios_rewarded_ad_unit_id_3 = i.rewarded[2];
  ovlo_ios_ads_id = c.secondary_ios.game_id;
  ios_rewarded_placement_id = c.secondary_ios.rewarded;
  ios_interstitial_placement_id = c.secondary_ios.interstitial;
  ios_banner_placement_id = c.secondary_ios.banner;

  ads::set_sandbox_settings(c.sandbox);
  return true;
}

// Returns a reference to one of its arguments, not a copy. Both must outlive the use of the
// result, so store it by value if a temporary was passed.
const std::string& MediationSettings::secondary_for_platform(const std::string& ios, const std::string& android) {
  return App::platform() == App::Platform::IPhone ? ios : android;
}

}  // namespace mf
