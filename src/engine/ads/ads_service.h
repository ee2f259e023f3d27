#pragma once
#include <memory>

#include "engine/ads/ad_network.h"
#include "engine/ads/demo_ad_settings.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {

/// The scene's advertising: holds the ad network and runs what the network handed to the main
/// thread once per frame, with the routines.
class AdsService : public SceneService {
 public:
  explicit AdsService(Scene& scene);

  /// The network in use; the demo network with settings from the environment unless one was set.
  std::shared_ptr<AdNetwork> network();
  /// Uses another network (a test's fake, or a real SDK's layer).
  void SetNetwork(std::shared_ptr<AdNetwork> network) { _network = std::move(network); }
  /// Uses the demo network with these settings, showing its adverts on the scene's advertisement screen.
  void UseDemoNetwork(const DemoAdSettings& settings);

 private:
  Scene& _scene;
  std::shared_ptr<AdNetwork> _network;
  Subscription _ticker;
};

}  // namespace engine
