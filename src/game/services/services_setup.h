#pragma once
#include <filesystem>
#include <memory>

#include "engine/analytics/analytics.h"
#include "engine/scene/scene.h"
#include "game/services/ads_settings.h"

namespace game {

class AdsManager;
class AnalyticsEventsManager;

/// What the services of a scene are made with.
struct ServicesSettings {
  AdsSettings ads = AdsSettings::FromEnvironment();
  /// Folder of the analytics file; empty: the player's data folder. Ignored when `analytics` is given.
  std::filesystem::path dataFolder;
  /// The analytics SDK to use instead of the JSON-lines file.
  std::shared_ptr<engine::Analytics> analytics;
};

/// The services made by BuildServices.
struct Services {
  AdsManager* ads = nullptr;
  AnalyticsEventsManager* analytics = nullptr;
};

/// Makes the scene's ad network (the demo one), the advertisement screen, AdsManager and
/// AnalyticsEventsManager, all kept across scene loads. Call while building the scene. Without any
/// data folder the analytics events are dropped.
Services BuildServices(engine::Scene& scene, const ServicesSettings& settings);

}  // namespace game
