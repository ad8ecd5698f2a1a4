#pragma once
// The `ads` section of the automation dump:
//   "ads": {
//     "banner":      the banner on screen now (the newest one shown), or null,
//     "full_screen": the interstitial or rewarded ad on screen now, or null,
//     "showing":     everything on screen now: banners oldest first, then the full-screen ad,
//     "shown":       every ad shown so far in this run, in order
//   }
// Each entry: {"network": "primary" | "secondary",
//              "format": "smart" | "rectangle" | "banner" | "interstitial" | "rewarded",
//              "unit": the ad unit id or placement id,
//              "slot": 1..3 (primary; 0 for a unit that is no configured slot) or
//              "placement": the placement id (secondary)}.

#include "platform/automation.h"

namespace mf {

void write_ads_dump(Json& out);

}  // namespace mf
