#pragma once
// The client packages of the game's two ad networks, both sandboxes that behave like the real
// networks (see platform/ads/sandbox_settings.h for latency, fill rate and failure modes):
//   platform/ads/primary_network.h    initialisation, requests, banner views, interstitial and
//                                     rewarded ads with their events
//   platform/ads/secondary_network.h  initialisation with game id and test mode, banner
//                                     position / load / show / hide, load and show with listeners
//   platform/ads/on_screen.h          what the networks show now and have shown this run

#include "platform/ads/on_screen.h"
#include "platform/ads/primary_network.h"
#include "platform/ads/sandbox_settings.h"
#include "platform/ads/secondary_network.h"
