/*
 * Points the game's ad hooks at the ad manager's methods. Each hook holds a handle, not a plain
 * pointer, and resolves it when it is called, so a hook that outlives the manager does nothing.
 */
#include "scenes/ad_hooks.h"

#include "ads/custom_ad_manager.h"
#include "game/hooks/ads_hooks.h"
#include "platform/handle.h"

namespace mf::scenes {

namespace {

// The method is a template argument, so the lambda needs to capture no more than the handle.
template <void (CustomAdManager::*Operation)()>
std::function<void()> call_on(const Handle<CustomAdManager>& manager) {
  return [manager] {
    if (CustomAdManager* m = manager.get()) (m->*Operation)();
  };
}

}  // namespace

void connect_ad_hooks(AdHooks& hooks, CustomAdManager& manager) {
  Handle<CustomAdManager> m(&manager);
  hooks.show_smart_banner = call_on<&CustomAdManager::show_available_smart_banner>(m);
  hooks.show_reward_ad = call_on<&CustomAdManager::show_available_reward_ads>(m);
  hooks.show_interstitial = call_on<&CustomAdManager::show_available_ad>(m);
  hooks.show_secondary_interstitial = call_on<&CustomAdManager::show_ovlo_interstitial_ad>(m);
  hooks.hide_top_banners = call_on<&CustomAdManager::hide_all_available_top_banners>(m);
  hooks.hide_rect_banners = call_on<&CustomAdManager::hide_all_available_rect_banners>(m);
  hooks.hide_secondary_top_banner = call_on<&CustomAdManager::hide_ovlo_top_banner>(m);
}

}  // namespace mf::scenes
