#include "game/services/ads_settings.h"

// The values live in the build (CMake cache strings of the same names); nowhere else.
#if !defined(SKYHOOK_INTERSTITIAL_AD_UNIT_ID) || !defined(SKYHOOK_REWARDED_AD_UNIT_ID)
#error "The build must define SKYHOOK_INTERSTITIAL_AD_UNIT_ID and SKYHOOK_REWARDED_AD_UNIT_ID"
#endif

namespace game {

AdsSettings::AdsSettings()
    : interstitialAdUnitID(SKYHOOK_INTERSTITIAL_AD_UNIT_ID), rewardedAdUnitID(SKYHOOK_REWARDED_AD_UNIT_ID) {}

AdsSettings AdsSettings::FromEnvironment() {
  AdsSettings settings;
  settings.demo = engine::DemoAdSettings::FromEnvironment();
  return settings;
}

}  // namespace game
