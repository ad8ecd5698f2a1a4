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
  g_loaded = true;
  load(data_dir() / "ads.toml");
}

bool MediationSettings::load(const std::filesystem::path& file) {
  g_loaded = true;
  auto config = load_ads_config(file);
  if (!config) {
    Debug::error("ads: " + config.error() + " (ads stay off until the file is fixed)");
    return false;
  }
  const AdsConfig& c = config.value();
  const PrimaryIds& a = c.primary_android;
  Android_applicationId = a.application_id;
  Android_smartBannerAdUnitId_1 = a.smart_banner[0];
  Android_smartBannerAdUnitId_2 = a.smart_banner[1];
  Android_smartBannerAdUnitId_3 = a.smart_banner[2];
  Android_MediumRectAdUnitId_1 = a.medium_rectangle[0];
  Android_MediumRectAdUnitId_2 = a.medium_rectangle[1];
  Android_MediumRectAdUnitId_3 = a.medium_rectangle[2];
  Android_Interstial_ad1 = a.interstitial[0];
  Android_Interstial_ad2 = a.interstitial[1];
  Android_Interstial_ad3 = a.interstitial[2];
  Android_rewardedAdUnitId1 = a.rewarded[0];
  Android_rewardedAdUnitId2 = a.rewarded[1];
  Android_rewardedAdUnitId3 = a.rewarded[2];
  Ovlo_Android_AdsID = c.secondary_android.game_id;
  Android_rewardedPlacementId = c.secondary_android.rewarded;
  Android_interstitialPlacementId = c.secondary_android.interstitial;
  Android_bannerPlacementId = c.secondary_android.banner;

  const PrimaryIds& i = c.primary_ios;
  IOS_applicationId = i.application_id;
  IOS_AppOpen_id = i.app_open;
  IOS_smartBannerAdUnitId_1 = i.smart_banner[0];
  IOS_smartBannerAdUnitId_2 = i.smart_banner[1];
  IOS_smartBannerAdUnitId_3 = i.smart_banner[2];
  IOS_MediumRectAdUnitId_1 = i.medium_rectangle[0];
  IOS_MediumRectAdUnitId_2 = i.medium_rectangle[1];
  IOS_MediumRectAdUnitId_3 = i.medium_rectangle[2];
  IOS_Interstial_ad1 = i.interstitial[0];
  IOS_Interstial_ad2 = i.interstitial[1];
  IOS_Interstial_ad3 = i.interstitial[2];
  IOS_rewardedAdUnitId1 = i.rewarded[0];
  IOS_rewardedAdUnitId2 = i.rewarded[1];
  IOS_rewardedAdUnitId3 = i.rewarded[2];
  Ovlo_IOS_AdsID = c.secondary_ios.game_id;
  IOS_rewardedPlacementId = c.secondary_ios.rewarded;
  IOS_interstitialPlacementId = c.secondary_ios.interstitial;
  IOS_bannerPlacementId = c.secondary_ios.banner;

  ads::set_sandbox_settings(c.sandbox);
  return true;
}

const std::string& MediationSettings::secondary_for_platform(const std::string& ios, const std::string& android) {
  return App::platform() == App::Platform::IPhone ? ios : android;
}

}  // namespace mf
