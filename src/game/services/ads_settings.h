#pragma once
#include <string>

#include "engine/ads/demo_ad_settings.h"

namespace game {

/// The game's advert settings: the two unit identifiers (build settings) and the demo network's behaviour.
struct AdsSettings {
  /// The shipped unit identifiers, from the build.
  AdsSettings();

  std::string interstitialAdUnitID;
  /// The ad network's public test unit: the build shows test adverts for rewards.
  std::string rewardedAdUnitID;
  engine::DemoAdSettings demo;

  /// The shipped identifiers with the demo network's settings from the environment.
  static AdsSettings FromEnvironment();
};

}  // namespace game
