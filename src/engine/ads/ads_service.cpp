/*
 * Creates the demo network on the first request when none was set, and drains the calls posted for
 * the main thread once per frame.
 */
#include "engine/ads/ads_service.h"

#include "engine/ads/advertisement_screen.h"
#include "engine/ads/demo_ad_network.h"

namespace engine {

AdsService::AdsService(Scene& scene)
    : _scene(scene), _ticker(scene.AddFrameTicker([this] {
        if (_network) _network->mainThreadDispatcher().RunPending();
      })) {}

std::shared_ptr<AdNetwork> AdsService::network() {
  if (!_network) UseDemoNetwork(DemoAdSettings::FromEnvironment());
  return _network;
}

void AdsService::UseDemoNetwork(const DemoAdSettings& settings) {
  Scene* scene = &_scene;
  float closeDelay = settings.closeDelaySeconds;
  // An existing screen keeps its own delay; this one matters only when the screen has to be built.
  _network = std::make_shared<DemoAdNetwork>(settings, [scene, closeDelay](bool, std::function<void()> onClosed) {
    AdvertisementScreen::FindOrCreate(*scene, closeDelay)->Show(std::move(onClosed));
  });
}

}  // namespace engine
