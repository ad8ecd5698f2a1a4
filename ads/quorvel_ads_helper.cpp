#include "ads/quorvel_ads_helper.h"

#include "ads/ads_plugin.h"
#include "ads/mediation_settings.h"

namespace mf {

using ads::primary::AdSize;

namespace {

bool g_initialised = false;

AdsPlugin* adapter() {
  QuorvelAdsHelper::ensure_initialised();
  return AdsPlugin::Instance();
}

void request_smart(const std::string& id) {
  if (auto* a = adapter()) a->requestBannerAd(id, AdSize::smart_banner(), QuorvelAdsHelper::smartBanner_Position);
}
void request_rect(const std::string& id) {
  if (auto* a = adapter()) a->requestBannerAd(id, AdSize::medium_rectangle(), QuorvelAdsHelper::RectBanner_Position);
}
void show_banner(const std::string& id) {
  if (auto* a = adapter()) a->showBannerAd(id);
}
void hide_banner(const std::string& id) {
  if (auto* a = adapter()) a->hideBannerAd(id);
}
bool banner_available(const std::string& id) {
  auto* a = adapter();
  return a && a->Is_BannerAd_Available(id);
}
void show_interstitial(const std::string& id) {
  if (auto* a = adapter()) a->showInterstitialAd(id);
}
bool interstitial_available(const std::string& id) {
  auto* a = adapter();
  return a && a->IsInterstialAvailable(id);
}
void load_interstitial(const std::string& id) {
  if (auto* a = adapter()) a->LoadInterstitialAd(id);
}
void load_rewarded(const std::string& id) {
  if (auto* a = adapter()) a->LoadRewardedAd(id);
}
bool rewarded_available(const std::string& id) {
  auto* a = adapter();
  return a && a->IsRewardedAdAvailable(id);
}
void show_rewarded(const std::string& id) {
  if (auto* a = adapter()) a->ShowRewardedVideo(id);
}

}  // namespace

void QuorvelAdsHelper::ensure_initialised() {
  if (g_initialised) return;
  reload_ids();
}

void QuorvelAdsHelper::reload_ids() {
  g_initialised = true;
  MediationSettings::ensure_loaded();
  using M = MediationSettings;
  applicationId = M::Android_applicationId;
  smartBannerAdUnitId_1 = M::Android_smartBannerAdUnitId_1;
  smartBannerAdUnitId_2 = M::Android_smartBannerAdUnitId_2;
  smartBannerAdUnitId_3 = M::Android_smartBannerAdUnitId_3;
  MediumRectAdUnitId_1 = M::Android_MediumRectAdUnitId_1;
  MediumRectAdUnitId_2 = M::Android_MediumRectAdUnitId_2;
  MediumRectAdUnitId_3 = M::Android_MediumRectAdUnitId_3;
  Interstial_ad1 = M::Android_Interstial_ad1;
  Interstial_ad2 = M::Android_Interstial_ad2;
  Interstial_ad3 = M::Android_Interstial_ad3;
  rewardedAdUnitId1 = M::Android_rewardedAdUnitId1;
  rewardedAdUnitId2 = M::Android_rewardedAdUnitId2;
  rewardedAdUnitId3 = M::Android_rewardedAdUnitId3;
}

void QuorvelAdsHelper::LoadSmartBanner_1() { request_smart(smartBannerAdUnitId_1); }
void QuorvelAdsHelper::LoadSmartBanner_2() { request_smart(smartBannerAdUnitId_2); }
void QuorvelAdsHelper::LoadSmartBanner_3() { request_smart(smartBannerAdUnitId_3); }
void QuorvelAdsHelper::LoadRectBanner_1() { request_rect(MediumRectAdUnitId_1); }
void QuorvelAdsHelper::LoadRectBanner_2() { request_rect(MediumRectAdUnitId_2); }
void QuorvelAdsHelper::LoadRectBanner_3() { request_rect(MediumRectAdUnitId_3); }
void QuorvelAdsHelper::ShowSmartBanner_1() { show_banner(smartBannerAdUnitId_1); }
void QuorvelAdsHelper::ShowSmartBanner_2() { show_banner(smartBannerAdUnitId_2); }
void QuorvelAdsHelper::ShowSmartBanner_3() { show_banner(smartBannerAdUnitId_3); }
void QuorvelAdsHelper::ShowRectBanner_1() { show_banner(MediumRectAdUnitId_1); }
void QuorvelAdsHelper::ShowRectBanner_2() { show_banner(MediumRectAdUnitId_2); }
void QuorvelAdsHelper::ShowRectBanner_3() { show_banner(MediumRectAdUnitId_3); }
bool QuorvelAdsHelper::Is_SmartBanner_1_Available() { return banner_available(smartBannerAdUnitId_1); }
bool QuorvelAdsHelper::Is_SmartBanner_2_Available() { return banner_available(smartBannerAdUnitId_2); }
bool QuorvelAdsHelper::Is_SmartBanner_3_Available() { return banner_available(smartBannerAdUnitId_3); }
bool QuorvelAdsHelper::Is_RectBanner_1_Available() { return banner_available(MediumRectAdUnitId_1); }
bool QuorvelAdsHelper::Is_RectBanner_2_Available() { return banner_available(MediumRectAdUnitId_2); }
bool QuorvelAdsHelper::Is_RectBanner_3_Available() { return banner_available(MediumRectAdUnitId_3); }
void QuorvelAdsHelper::Show_interStitialAd_1() { show_interstitial(Interstial_ad1); }
void QuorvelAdsHelper::Show_interStitialAd_2() { show_interstitial(Interstial_ad2); }
void QuorvelAdsHelper::Show_interStitialAd_3() { show_interstitial(Interstial_ad3); }
bool QuorvelAdsHelper::is_Interstitial_ad_1_Available() { return interstitial_available(Interstial_ad1); }
bool QuorvelAdsHelper::is_Interstitial_ad_2_Available() { return interstitial_available(Interstial_ad2); }
bool QuorvelAdsHelper::is_Interstitial_ad_3_Available() { return interstitial_available(Interstial_ad3); }
void QuorvelAdsHelper::LoadRewardedVideo1() { load_rewarded(rewardedAdUnitId1); }
void QuorvelAdsHelper::LoadRewardedVideo2() { load_rewarded(rewardedAdUnitId2); }
void QuorvelAdsHelper::LoadRewardedVideo3() { load_rewarded(rewardedAdUnitId3); }
bool QuorvelAdsHelper::IsRewardedAvailable_ad1() { return rewarded_available(rewardedAdUnitId1); }
bool QuorvelAdsHelper::IsRewardedAvailable_ad2() { return rewarded_available(rewardedAdUnitId2); }
bool QuorvelAdsHelper::IsRewardedAvailable_ad3() { return rewarded_available(rewardedAdUnitId3); }
void QuorvelAdsHelper::ShowRewardedVideoAd_1() { show_rewarded(rewardedAdUnitId1); }
void QuorvelAdsHelper::ShowRewardedVideoAd_2() { show_rewarded(rewardedAdUnitId2); }
void QuorvelAdsHelper::ShowRewardedVideoAd_3() { show_rewarded(rewardedAdUnitId3); }

void QuorvelAdsHelper::LoadAll_SmartBannerAds() {
  LoadSmartBanner_1();
  LoadSmartBanner_2();
  LoadSmartBanner_3();
}

void QuorvelAdsHelper::LoadAll_RectBannerAds() {
  LoadRectBanner_1();
  LoadRectBanner_2();
  LoadRectBanner_3();
}

void QuorvelAdsHelper::Load_All_interstital_Ads() {
  ensure_initialised();
  load_interstitial(Interstial_ad1);
  load_interstitial(Interstial_ad2);
  load_interstitial(Interstial_ad3);
}

void QuorvelAdsHelper::Load_All_Rewarded_Ads() {
  LoadRewardedVideo1();
  LoadRewardedVideo2();
  LoadRewardedVideo3();
}

void QuorvelAdsHelper::Hide_allSmartBanner() {
  ensure_initialised();
  hide_banner(smartBannerAdUnitId_1);
  hide_banner(smartBannerAdUnitId_2);
  hide_banner(smartBannerAdUnitId_3);
}

void QuorvelAdsHelper::Hide_allRect_Banner() {
  ensure_initialised();
  hide_banner(MediumRectAdUnitId_1);
  hide_banner(MediumRectAdUnitId_2);
  hide_banner(MediumRectAdUnitId_3);
}

void QuorvelAdsHelper::HideAllBannerAds() {
  Hide_allRect_Banner();
  Hide_allSmartBanner();
}

void QuorvelAdsHelper::LoadAllAds() {
  LoadAll_SmartBannerAds();
  LoadAll_RectBannerAds();
  Load_All_interstital_Ads();
  Load_All_Rewarded_Ads();
  HideAllBannerAds();
}

int QuorvelAdsHelper::slot_of(ads::AdFormat format, const std::string& unit_id) {
  ensure_initialised();
  const std::string* ids[3] = {nullptr, nullptr, nullptr};
  switch (format) {
    case ads::AdFormat::SmartBanner: ids[0] = &smartBannerAdUnitId_1, ids[1] = &smartBannerAdUnitId_2, ids[2] = &smartBannerAdUnitId_3; break;
    case ads::AdFormat::RectangleBanner: ids[0] = &MediumRectAdUnitId_1, ids[1] = &MediumRectAdUnitId_2, ids[2] = &MediumRectAdUnitId_3; break;
    case ads::AdFormat::Interstitial: ids[0] = &Interstial_ad1, ids[1] = &Interstial_ad2, ids[2] = &Interstial_ad3; break;
    case ads::AdFormat::Rewarded: ids[0] = &rewardedAdUnitId1, ids[1] = &rewardedAdUnitId2, ids[2] = &rewardedAdUnitId3; break;
    case ads::AdFormat::Banner: return 0;
  }
  for (int k = 0; k < 3; ++k)
    if (!unit_id.empty() && *ids[k] == unit_id) return k + 1;
  return 0;
}

}  // namespace mf
