// The sandbox's UI: full-screen overlay and banner strips.
#include "platform/ads/sandbox_runtime.h"

namespace mf::ads::detail {

int anchor_of(primary::AdPosition p) {
  switch (p) {
    case primary::AdPosition::Top: return 1;
    case primary::AdPosition::Bottom: return 4;
    case primary::AdPosition::TopLeft: return 0;
    case primary::AdPosition::TopRight: return 2;
    case primary::AdPosition::BottomLeft: return 3;
    case primary::AdPosition::BottomRight: return 5;
    case primary::AdPosition::Center: return 6;
  }
  return 4;
}

int anchor_of(secondary::BannerPosition p) {
  switch (p) {
    case secondary::BannerPosition::TopLeft: return 0;
    case secondary::BannerPosition::TopCenter: return 1;
    case secondary::BannerPosition::TopRight: return 2;
    case secondary::BannerPosition::BottomLeft: return 3;
    case secondary::BannerPosition::BottomCenter: return 4;
    case secondary::BannerPosition::BottomRight: return 5;
    case secondary::BannerPosition::Center: return 6;
  }
  return 4;
}

Handle<GameObject> make_overlay_ui(Runtime&, const FullScreenState&) { return {}; }
void update_overlay_ui(const FullScreenState&, double, float) {}
Handle<GameObject> make_banner_ui(Runtime&, const OnScreenAd&, float, float, bool, int) { return {}; }

}  // namespace mf::ads::detail
