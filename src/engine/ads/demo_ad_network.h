#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/ads/demo_ad_settings.h"

namespace engine {

/// Puts a shown advert on screen; runs on the main thread. `rewarded` tells the kind; `onClosed`
/// is to be called, on the main thread, once the player has closed it.
using AdPresenter = std::function<void(bool rewarded, std::function<void()> onClosed)>;

/// The built-in ad network: initialises and loads after the settings' delay, fills loads at the
/// settings' rate, shows adverts through a presenter and reports every event on a thread of its own.
/// A rewarded advert earns its reward when the player closes it; the reward is reported just before the close.
class DemoAdNetwork : public AdNetwork {
 public:
  DemoAdNetwork(DemoAdSettings settings, AdPresenter presenter);
  ~DemoAdNetwork() override;

  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

  const DemoAdSettings& settings() const;
  /// Waits until the network's thread has nothing due or running; for tests. The default bound only
  /// tells a stuck thread from one a loaded machine keeps waiting.
  bool WaitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  struct Shared;

 private:
  std::shared_ptr<Shared> _shared;
};

}  // namespace engine
