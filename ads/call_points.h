#pragma once
// Small components that connect controls and panels to the ads. None keeps state: each
// operation forwards to one operation of CustomAdManager::instance (nothing when there is no
// manager) or of QuorvelAdsHelper. Their operations are exposed by name, for button bindings.

#include <string>

#include "platform/object.h"

namespace mf {

// On a panel: while the panel is shown the rectangle banner replaces the banner strip; when
// it goes (hidden, or removed with its scene) the strip comes back.
class ShowRectBanner : public Component {
 public:
  void on_enable() override;
  void on_disable() override;
};

class InterstitialAdShow : public Component {
 public:
  void show_interstitial_ad();  // show_available_ad
  void show_rect_banner();    // show_available_rect_banner
  void awake() override;
};

class InterstitialAdShowOvloAdCaller : public Component {
 public:
  void show_ovlo_banner_ad();
  void hide_ovlo_banner_ad();
  void show_ovlo_interstitial_ad();
  void show_ovlo_rewarded_ad();
  void show_smart_banner_ad();
  void hide_smart_banner_ad();
  void show_rect_banner_ad();
  void hide_rect_banner_ad();
  void show_interstitial_ad();
  void show_rewarded_ad();
  // Replaces the current scene with the named one (not through the ad manager).
  void load_next_scene(const std::string& Scenename);
  void awake() override;
};

// Drives single primary slots directly, bypassing the manager's fallback, network check and
// "removead" test. Its four secondary-network operations do nothing.
class DemoAdCaller : public Component {
 public:
  void show_demo_smart_banner_1();
  void show_demo_smart_banner_2();
  void show_demo_smart_banner_3();
  void hide_all_top_banners();
  void show_demo_rect_banner_1();
  void show_demo_rect_banner_2();
  void show_demo_rect_banner_3();
  void hide_all_rect_banners();
  void show_interstitial_ad_1();
  void show_interstitial_ad_2();
  void show_interstitial_ad_3();
  void show_rewarded_ad_1();
  void show_rewarded_ad_2();
  void show_rewarded_ad_3();
  void show_ovlo_top_banner() {}
  void hide_ovlo_top_banner() {}
  void show_ovlo_interstitial_ad() {}
  void show_ovlo_rewarded_ad() {}
  void awake() override;
};

}  // namespace mf
