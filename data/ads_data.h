#pragma once
// The ad configuration file, data/ads.toml: both ad networks' identifiers for both platforms and
// the sandbox networks' behaviour.
//
//   [primary.android]   application_id = "nv-app-<16 digits>~<10 digits>"
//                       smart_banner / medium_rectangle / interstitial / rewarded =
//                         three ad unit ids each, "nv-app-<16 digits>/<10 digits>", slots 1 to 3
//   [primary.ios]       the same, plus app_open (one ad unit id)
//   [secondary.android] game_id = "<7 digits>", banner / interstitial / rewarded placement ids
//   [secondary.ios]     the same; game_id may be empty
//   [sandbox]           fill_rate, latency_seconds, show_failure_rate, unfilled_error,
//                       secondary_init, auto_close_seconds, reward_seconds, seed (all optional)
//
// Every id is checked for its form, so a pasted id with a typo is caught with its line.

#include <array>
#include <filesystem>
#include <string>

#include "data/data_result.h"
#include "platform/ads.h"

namespace mf {

struct PrimaryIds {
  std::string application_id;
  std::string app_open;  // iOS only
  std::array<std::string, 3> smart_banner, medium_rectangle, interstitial, rewarded;
};

struct SecondaryIds {
  std::string game_id;
  std::string banner, interstitial, rewarded;
};

struct AdsConfig {
  PrimaryIds primary_android, primary_ios;
  SecondaryIds secondary_android, secondary_ios;
  ads::SandboxSettings sandbox;
};

// The file is read at every call and parsed again only when its bytes changed (data/parsed_files.h).
DataResult<AdsConfig> load_ads_config(const std::filesystem::path& file);

}  // namespace mf
