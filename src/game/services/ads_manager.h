#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/ad.h"
#include "engine/ads/ad_network.h"
#include "engine/time/routine.h"
#include "game/core/singleton.h"

namespace game {

/// The game's only contact with the advertising SDK: initialises it at start, keeps one interstitial
/// loaded and shows it on request, and can keep a rewarded advert loaded and show it. Every report of
/// the SDK is handed to the main thread before it touches anything, so callbacks run on the main thread.
class AdsManager : public Singleton<AdsManager> {
 public:
  /// Whether an interstitial can be shown now, for the buttons that offer one.
  enum class AdAvailability { Loading, Ready, Failed };

  /// Game time between checks that a rewarded advert is loaded.
  static constexpr engine::WaitForSeconds REFRESH_AD_INTERVAL{2};

  AdsManager();

  /// Shows the loaded interstitial; `onInterstitialAdClosed` runs when it closes. With none loaded
  /// nothing is shown and a new load starts; the callback waits for a later close and the next call replaces it.
  void ShowInterstitialAd(std::function<void()> onInterstitialAdClosed);
  /// Loading until the SDK has initialised and while an interstitial loads; Failed when the last
  /// load brought none (the next ShowInterstitialAd loads again).
  AdAvailability InterstitialAdAvailability() const;
  /// Shows the loaded rewarded advert; the callback runs one frame after it closes, only if the reward
  /// was earned. With none loaded the callback is neither kept nor called.
  void ShowRewardedAd(std::function<void()> onRewardedAdWatchedCallback);
  /// Keeps a rewarded advert loaded, checking every REFRESH_AD_INTERVAL until the manager is gone.
  /// Nothing in the game starts it; start it with StartRoutine before offering rewarded adverts.
  engine::Routine CheckIfRewardedAdIsAvailable();

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  const std::string& interstitialAdUnitID() const { return _interstitialAdUnitID; }
  const std::string& rewardedAdUnitID() const { return _rewardedAdUnitID; }
  /// Sets the unit identifiers (the shipped ones by default); before Start.
  void SetAdUnitIDs(std::string interstitial, std::string rewarded);

 private:
  void InitializeAds();
  void HandleInitCompleteAction();
  void RequestInterstitialAd();
  void InterstitialAdClosed();
  /// The load of `ad` ended; reports of an advert already replaced are ignored.
  void InterstitialAdLoadEnded(unsigned ad, bool failed);
  void CreateAndLoadRewardedAd();
  void LoadRewardedAd();
  void HandleRewardedAdClosed();
  engine::Routine OnRewardedAdWatched();
  void HandleRewardedAdWatched();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdLoaded();
  void Unsubscribe();
  /// A handler for an SDK event: runs `action` on this manager on the main thread, if it still exists then.
  std::function<void()> OnMainThread(void (AdsManager::*action)());

  std::string _interstitialAdUnitID;
  std::string _rewardedAdUnitID;
  std::function<void()> _onInterstitialAdClosed;
  std::shared_ptr<engine::InterstitialAd> _interstitialAd;
  std::function<void()> _onRewardedAdWatched;
  std::shared_ptr<engine::RewardedAd> _rewardedAd;
  bool _rewardedAdIsLoading = false;
  bool _isWatched = false;

  std::shared_ptr<engine::AdNetwork> _network;
  // Subscriptions to the current adverts, for unsubscribing.
  unsigned long _interstitialClosedId = 0, _interstitialLoadedId = 0, _interstitialFailedId = 0;
  bool _interstitialAdFailedToLoad = false;
  /// Counts the interstitials made, so a late report of a replaced one is known.
  unsigned _interstitialAdNumber = 0;
  struct RewardedIds {
    unsigned long closed = 0, earned = 0, failed = 0, loaded = 0;
  } _rewardedIds;
};

}  // namespace game
