/*
 * Builds the automation dump's ads section from what the platform ad layer reports at the moment
 * of the call. One helper turns each ad into a JSON object, so the current and the past lists
 * share one format.
 */
#include "ads/ads_dump.h"

#include "ads/quorvel_ads_helper.h"
#include "platform/ads.h"

namespace mf {

namespace {

Json entry(const ads::OnScreenAd& ad) {
  Json j;
  j["network"] = ads::network_name(ad.network);
  j["format"] = ads::format_name(ad.format);
  j["unit"] = ad.unit;
  if (ad.network == ads::Network::Primary)
    j["slot"] = QuorvelAdsHelper::slot_of(ad.format, ad.unit);
  else
    j["placement"] = ad.unit;
  return j;
}

}  // namespace

void write_ads_dump(Json& out) {
  Json section;
  auto banners = ads::banners_on_screen();
  const ads::OnScreenAd* full = ads::full_screen_ad_on_screen();
  // The list runs oldest first, so back() is the newest: with A shown before B, "banner" is B
  // while "showing" begins A, B.
  section["banner"] = banners.empty() ? Json() : entry(banners.back());
  section["full_screen"] = full ? entry(*full) : Json();
  section["showing"] = Json::array();
  for (auto& b : banners) section["showing"].push_back(entry(b));
  if (full) section["showing"].push_back(entry(*full));
  section["shown"] = Json::array();
  for (auto& ad : ads::impressions()) section["shown"].push_back(entry(ad));
  out["ads"] = std::move(section);
}

}  // namespace mf
