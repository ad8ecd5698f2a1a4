#pragma once
// The one component that talks to the primary ad network's package. It keeps one ad object per
// ad unit id (banner views, interstitials, rewarded ads) so that callers load, ask, show and hide
// by unit id alone. Every call comes through QuorvelAdsHelper.
//
// A persistent singleton: the first adapter survives scene loads, later copies destroy their own
// object. When it starts with the network reachable it initialises the package (once per
// launch). Closing an interstitial or rewarded ad loads that unit again at once.
//
// The package's events reach the handlers on the main thread (the package hands them over from
// its worker thread), so the handlers touch game state without locking.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/automation.h"
#include "platform/object.h"

namespace mf {

class AdsPlugin : public Component {
 public:
  // Called when a rewarded ad closes after its reward was earned. Nothing in the game sets it.
  std::function<void()> onCompleteRewardedVideo;
  bool _IsRewardedComplete = false;
  std::string _tempInterId;     // unit of the last interstitial shown
  std::string _tempRewardedId;  // unit of the last rewarded ad shown

  // The registered adapter; if none, the first adapter found in the loaded scenes (which is
  // then registered and kept across loads). Never creates one: nullptr if there is none.
  static AdsPlugin* Instance();

  void initiliazePlugin(bool userConsent);
  // Keyword "game", extra "npa" = "1" when MediationSettings::userConsent, else "0".
  ads::primary::AdRequest CreateAdRequest() const;

  std::shared_ptr<ads::primary::BannerView> CreateBannerAd(const std::string& adUnitId, ads::primary::AdSize size,
                                                           ads::primary::AdPosition position);
  // A unit id is requested once per run; later requests (even after a failed load) do nothing.
  void requestBannerAd(const std::string& adUnitId, ads::primary::AdSize size, ads::primary::AdPosition position);
  void showBannerAd(const std::string& adUnitId);
  void hideBannerAd(const std::string& adUnitId);
  // True once the unit was requested, whether or not an ad has arrived.
  bool Is_BannerAd_Available(const std::string& adUnitId) const;

  std::shared_ptr<ads::primary::InterstitialAd> CreateInterstitialAd(const std::string& adUnitId);
  // Keeps a loaded ad; anything else for the unit (loading, failed, shown) is replaced by a new load.
  void LoadInterstitialAd(const std::string& adUnitId);
  void showInterstitialAd(const std::string& adUnitId);
  bool IsInterstialAvailable(const std::string& adUnitId) const;
  void destroyInterstitialAd(const std::string& adUnitId);

  std::shared_ptr<ads::primary::RewardedAd> CreateRewardedAd(const std::string& adUnitID);
  void LoadRewardedAd(const std::string& adUnitId);
  bool IsRewardedAdAvailable(const std::string& adUnitId) const;
  void ShowRewardedVideo(const std::string& adUnitId);
  void destroyRewardedAd(const std::string& adUnitId);

  // Handlers of the package's events.
  void HandleAdLoaded() {}
  void HandleAdFailedToLoad(const ads::primary::AdError&) {}
  void HandleAdOpened() {}
  void HandleAdClosed() {}
  void HandleInterstitialLoaded() {}
  void HandleInterstitialFailedToLoad(const ads::primary::AdError&) {}
  void HandleInterstitialOpened() {}
  void HandleInterstitialClosed();
  void HandleRewardedAdLoaded() {}
  void HandleRewardedAdOpening() {}
  void HandleRewardedAdFailedToShow(const ads::primary::AdError&) {}
  void HandleUserEarnedReward(const ads::primary::Reward&);
  void HandleRewardedAdClosed();

  void awake() override;
  void start() override;
  void on_destroy() override;

 private:
  Automation::SectionId dump_section_ = 0;
};

}  // namespace mf
