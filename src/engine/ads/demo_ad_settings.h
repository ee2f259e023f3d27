#pragma once

namespace engine {

/// How the built-in demo ad network behaves.
struct DemoAdSettings {
  /// Seconds that initialising and every load take.
  float loadDelaySeconds = 1.0f;
  /// Share of loads that bring an advert, 0 (never) to 1 (always).
  float fillRate = 0.9f;
  /// Real seconds before the player can close a shown advert.
  float closeDelaySeconds = 5.0f;

  /// The defaults, overridden by SKYHOOK_ADS_DELAY, SKYHOOK_ADS_FILL and SKYHOOK_ADS_CLOSE_DELAY
  /// where set; values out of range are clamped, unreadable ones are ignored with a warning.
  static DemoAdSettings FromEnvironment();
};

}  // namespace engine
