#pragma once
// The `ads` section of the automation dump:
//   "ads": {
//     "banner":  the banner strip on screen now, or null,
//     "banners": every banner on screen now (a rectangle can sit beside the secondary strip),
//     "full_screen": the interstitial or rewarded ad on screen now, or null,
//     "shown":   every ad shown so far in this run, in order
//   }
// Each entry: {"format": "smart" | "rectangle" | "banner" | "interstitial" | "rewarded",
//              "network": "primary" | "secondary", "slot": 1..3 (primary) or
//              "placement": id (secondary)}.

#include "platform/automation.h"

namespace mf {

void write_ads_dump(Json& out);

}  // namespace mf
