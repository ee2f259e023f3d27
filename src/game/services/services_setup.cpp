/*
 * Wires a scene's advert and analytics services from one settings value: the demo network and the
 * advertisement screen first, then the two managers, each configured before the pointers are
 * returned.
 */
#include "game/services/services_setup.h"

#include "engine/ads/ads_service.h"
#include "engine/ads/advertisement_screen.h"
#include "engine/analytics/json_lines_analytics.h"
#include "engine/store/data_folder.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_events_manager.h"

namespace game {

Services BuildServices(engine::Scene& scene, const ServicesSettings& settings) {
  scene.Service<engine::AdsService>().UseDemoNetwork(settings.ads.demo);
  engine::AdvertisementScreen::FindOrCreate(scene, settings.ads.demo.closeDelaySeconds);

  Services services;
  services.ads = scene.CreateObject("AdsManager")->AddComponent<AdsManager>();
  // Set right after the component is made, because the identifiers must be in place before its
  // Start.
  services.ads->SetAdUnitIDs(settings.ads.interstitialAdUnitID, settings.ads.rewardedAdUnitID);

  services.analytics = scene.CreateObject("AnalyticsEventsManager")->AddComponent<AnalyticsEventsManager>();
  if (settings.analytics) {
    services.analytics->analytics = settings.analytics;
  } else {
    // Tested twice for empty, since the fallback folder can be empty too; analytics then stays
    // null.
    std::filesystem::path folder = settings.dataFolder;
    if (folder.empty()) folder = engine::DataFolder::Path();
    if (!folder.empty()) services.analytics->analytics = std::make_shared<engine::JsonLinesAnalytics>(folder);
  }
  return services;
}

}  // namespace game
