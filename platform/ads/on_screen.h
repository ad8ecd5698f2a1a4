#pragma once
// What the sandbox networks are showing, for the automation dump and for tests. Everything here
// belongs to the current run (one engine): it starts empty with every engine.

#include <cstdint>
#include <string>
#include <vector>

namespace mf::ads {

enum class Network { Primary, Secondary };
enum class AdFormat { SmartBanner, RectangleBanner, Banner, Interstitial, Rewarded };

const char* network_name(Network network);  // "primary", "secondary"
const char* format_name(AdFormat format);   // "smart", "rectangle", "banner", "interstitial", "rewarded"

struct OnScreenAd {
  Network network;
  AdFormat format;
  std::string unit;  // primary: the ad unit id; secondary: the placement id
};

// Banners drawn right now (loaded and not hidden), oldest first.
std::vector<OnScreenAd> banners_on_screen();
// The full-screen ad on screen, if any.
const OnScreenAd* full_screen_ad_on_screen();
// Every ad that appeared so far, in order: a full-screen ad each time it opens, a banner each
// time it becomes visible.
const std::vector<OnScreenAd>& impressions();

// Identifies the current run (one engine); a new engine starts a new run with a new id. State
// that game code keeps per process (ad objects by unit id) is per run in tests. 0 without an
// engine.
std::uint64_t sandbox_run();

}  // namespace mf::ads
