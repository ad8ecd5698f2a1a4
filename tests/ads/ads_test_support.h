#pragma once
// A small world for the ad tests: an engine (headless, stepped), the shipped ad configuration,
// sandbox networks with a known latency and full fill, and a scene that holds the primary
// adapter plus whatever the test adds.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ads/ads_plugin.h"
#include "ads/custom_ad_manager.h"
#include "ads/mediation_settings.h"
#include "ads/quorvel_ads_helper.h"
#include "data/data_dir.h"
#include "platform/ads.h"
#include "platform/app.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace mf::ads_test {

inline constexpr float kLatency = 0.5f;
inline constexpr int kAdScene = 40;
inline constexpr int kOtherScene = 41;

inline ads::SandboxSettings test_sandbox() {
  ads::SandboxSettings s;
  s.fill_rate = 1.0f;
  s.latency_seconds = kLatency;
  s.show_failure_rate = 0.0f;
  s.auto_close_seconds = 6.0f;
  s.reward_seconds = 5.0f;
  return s;
}

class AdsWorld : public ::testing::Test {
 protected:
  AdsWorld() : engine_(EngineConfig{}) {
    MediationSettings::load(data_dir() / "ads.toml");
    QuorvelAdsHelper::reload_ids();
    MediationSettings::user_consent = false;
    ads::set_sandbox_settings(test_sandbox());
    ads::set_sandbox_overrides({});
  }

  // Loads a scene with the adapter, then `extra` (which may add an ad manager and more).
  void open_scene(std::function<void(Scene&)> extra = {}, int index = kAdScene) {
    SceneManager::register_scene(index, "ads_" + std::to_string(index), [extra](Scene& s) {
      s.create("AdsPlugin").add<AdsPlugin>();
      if (extra) extra(s);
    });
    engine_.load_scene_now(index);
  }

  // The adapter and an ad manager, as the game scene has them; `made` sees the manager while the
  // scene is built (where the game scene connects its ad calls to it).
  CustomAdManager& open_scene_with_manager(int index = kAdScene,
                                           std::function<void(CustomAdManager&)> made = {}) {
    open_scene(
        [made](Scene& s) {
          auto& manager = s.create("CustomAdmanager").add<CustomAdManager>();
          if (made) made(manager);
        },
        index);
    return *SceneManager::active().find("CustomAdmanager")->get<CustomAdManager>();
  }

  AdsPlugin& plugin() { return *AdsPlugin::instance(); }
  void run(double seconds) { engine_.run_seconds(seconds); }
  void frames(int n) { engine_.run_frames(n); }
  void set_offline(bool offline) { App::set_offline(offline); }

  // Requests of one kind ("banner", "interstitial", "rewarded") the primary network received.
  std::vector<std::string> sent(const std::string& kind) const {
    std::vector<std::string> units;
    for (auto& r : ads::primary::sent_requests())
      if (r.kind == kind) units.push_back(r.unit);
    return units;
  }

  // The last ad that appeared on screen, as "network format unit".
  static std::string last_shown() {
    auto& shown = ads::impressions();
    if (shown.empty()) return "none";
    auto& ad = shown.back();
    return std::string(ads::network_name(ad.network)) + " " + ads::format_name(ad.format) + " " + ad.unit;
  }
  static std::string full_screen_now() {
    auto* ad = ads::full_screen_ad_on_screen();
    return ad ? std::string(ads::network_name(ad->network)) + " " + ads::format_name(ad->format) + " " + ad->unit
              : "none";
  }
  static std::vector<std::string> banners_now() {
    std::vector<std::string> out;
    for (auto& b : ads::banners_on_screen())
      out.push_back(std::string(ads::network_name(b.network)) + " " + ads::format_name(b.format) + " " + b.unit);
    return out;
  }

  Engine engine_;
  Debug::Capture log_;
};

// The configured primary ids, by format and slot 1..3.
inline const std::string& interstitial_id(int slot) {
  const std::string* ids[] = {&QuorvelAdsHelper::interstitial_ad_1, &QuorvelAdsHelper::interstitial_ad_2,
                              &QuorvelAdsHelper::interstitial_ad_3};
  return *ids[slot - 1];
}
inline const std::string& rewarded_id(int slot) {
  const std::string* ids[] = {&QuorvelAdsHelper::rewarded_ad_unit_id_1, &QuorvelAdsHelper::rewarded_ad_unit_id_2,
                              &QuorvelAdsHelper::rewarded_ad_unit_id_3};
  return *ids[slot - 1];
}
inline const std::string& smart_id(int slot) {
  const std::string* ids[] = {&QuorvelAdsHelper::smart_banner_ad_unit_id_1, &QuorvelAdsHelper::smart_banner_ad_unit_id_2,
                              &QuorvelAdsHelper::smart_banner_ad_unit_id_3};
  return *ids[slot - 1];
}
inline const std::string& rect_id(int slot) {
  const std::string* ids[] = {&QuorvelAdsHelper::medium_rect_ad_unit_id_1, &QuorvelAdsHelper::medium_rect_ad_unit_id_2,
                              &QuorvelAdsHelper::medium_rect_ad_unit_id_3};
  return *ids[slot - 1];
}

}  // namespace mf::ads_test
