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
  static inline ads::primary::AdPosition smart_banner_position = ads::primary::AdPosition::Bottom;
  static inline ads::primary::AdPosition rect_banner_position = ads::primary::AdPosition::BottomRight;
  static inline std::string application_id;
  static inline std::string smart_banner_ad_unit_id_1, smart_banner_ad_unit_id_2, smart_banner_ad_unit_id_3;
  static inline std::string medium_rect_ad_unit_id_1, medium_rect_ad_unit_id_2, medium_rect_ad_unit_id_3;
  static inline std::string interstitial_ad_1, interstitial_ad_2, interstitial_ad_3;
  static inline std::string rewarded_ad_unit_id_1, rewarded_ad_unit_id_2, rewarded_ad_unit_id_3;

  // Copies the ids from MediationSettings the first time (every operation calls it first).
  static void ensure_initialised();
  // Copies them again (tests that load another configuration).
  static void reload_ids();

  static void load_smart_banner_1();
  static void load_smart_banner_2();
  static void load_smart_banner_3();
  static void load_rect_banner_1();
  static void load_rect_banner_2();
  static void load_rect_banner_3();
  static void show_smart_banner_1();
  static void show_smart_banner_2();
  static void show_smart_banner_3();
  static void show_rect_banner_1();
  static void show_rect_banner_2();
  static void show_rect_banner_3();
  static bool is_smart_banner_1_available();
  static bool is_smart_banner_2_available();
  static bool is_smart_banner_3_available();
  static bool is_rect_banner_1_available();
  static bool is_rect_banner_2_available();
  static bool is_rect_banner_3_available();
  static void show_interstitial_ad_1();
  static void show_interstitial_ad_2();
  static void show_interstitial_ad_3();
  static bool is_interstitial_ad_1_available();
  static bool is_interstitial_ad_2_available();
  static bool is_interstitial_ad_3_available();
  static void load_rewarded_video_1();
  static void load_rewarded_video_2();
  static void load_rewarded_video_3();
  static bool is_rewarded_available_ad_1();
  static bool is_rewarded_available_ad_2();
  static bool is_rewarded_available_ad_3();
  static void show_rewarded_video_ad_1();
  static void show_rewarded_video_ad_2();
  static void show_rewarded_video_ad_3();

  static void load_all_smart_banner_ads();
  static void load_all_rect_banner_ads();
  static void load_all_interstitial_ads();
  static void load_all_rewarded_ads();
  static void hide_all_smart_banner();
  static void hide_all_rect_banner();
  static void hide_all_banner_ads();
  // The warm-up: request all six banners, load the three interstitials and the three rewarded
  // ads, then hide every primary banner.
  static void load_all_ads();

  // The slot (1..3) of a configured unit id of the given format, 0 if it is none of them.
  static int slot_of(ads::AdFormat format, const std::string& unit_id);
};

}  // namespace mf
