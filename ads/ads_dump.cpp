#include "ads/ads_dump.h"

#include "ads/quorvel_ads_helper.h"
#include "platform/ads.h"

namespace mf {

namespace {

Json entry(const ads::OnScreenAd& ad) {
  Json j;
  j["format"] = ads::format_name(ad.format);
  j["network"] = ads::network_name(ad.network);
  if (ad.network == ads::Network::Primary) {
    j["slot"] = QuorvelAdsHelper::slot_of(ad.format, ad.unit);
    j["unit"] = ad.unit;
  } else {
    j["placement"] = ad.unit;
  }
  return j;
}

}  // namespace

void write_ads_dump(Json& out) {
  Json section;
  auto banners = ads::banners_on_screen();
  // The newest banner is the one the game asked for last.
  section["banner"] = banners.empty() ? Json() : entry(banners.back());
  section["banners"] = Json::array();
  for (auto& b : banners) section["banners"].push_back(entry(b));
  const ads::OnScreenAd* full = ads::full_screen_ad_on_screen();
  section["full_screen"] = full ? entry(*full) : Json();
  section["shown"] = Json::array();
  for (auto& ad : ads::impressions()) section["shown"].push_back(entry(ad));
  out["ads"] = std::move(section);
}

}  // namespace mf
