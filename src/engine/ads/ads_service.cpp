#include "engine/ads/ads_service.h"

#include "engine/ads/advertisement_screen.h"
#include "engine/ads/demo_ad_network.h"

namespace engine {

AdsService::AdsService(Scene& scene)
    : scene_(scene), ticker_(scene.AddFrameTicker([this] {
        if (network_) network_->mainThreadDispatcher().RunPending();
      })) {}

std::shared_ptr<AdNetwork> AdsService::network() {
  if (!network_) UseDemoNetwork(DemoAdSettings::FromEnvironment());
  return network_;
}

void AdsService::UseDemoNetwork(const DemoAdSettings& settings) {
  Scene* scene = &scene_;
  float closeDelay = settings.closeDelaySeconds;
  network_ = std::make_shared<DemoAdNetwork>(settings, [scene, closeDelay](bool, std::function<void()> onClosed) {
    AdvertisementScreen::FindOrCreate(*scene, closeDelay)->Show(std::move(onClosed));
  });
}

}  // namespace engine
