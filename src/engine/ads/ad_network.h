#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/ad.h"
#include "engine/ads/main_thread_dispatcher.h"

namespace engine {

/// An advertising SDK: initialises once, makes interstitial and rewarded adverts for unit
/// identifiers, and reports everything on a thread of its own. Whoever handles its reports hands
/// them to the main thread through RunOnMainThread before touching any game state.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  /// Starts initialising; `onComplete` runs on the network's thread once it is done.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;

  /// Runs `action` on the main thread at the next frame; safe from any thread.
  void RunOnMainThread(std::function<void()> action) { _dispatcher->Post(std::move(action)); }
  /// The queue RunOnMainThread feeds; the scene drains it once per frame.
  MainThreadDispatcher& mainThreadDispatcher() { return *_dispatcher; }

 protected:
  /// Shared so that adverts and the network's thread can post after the network itself is gone.
  std::shared_ptr<MainThreadDispatcher> _dispatcher = std::make_shared<MainThreadDispatcher>();
};

}  // namespace engine
