/*
 * Loads an interstitial and a rewarded advert ahead of need, shows them on request and runs the
 * asker's callback afterwards. The SDK's events are handed to the main thread before they touch
 * the manager. Start initializes the network, and its completion requests the first interstitial;
 * a polling routine creates rewarded adverts when none is loaded or loading. After an advert
 * closes, the next one is loaded, and a rewarded callback runs only if the reward was earned
 * first.
 */
#include "game/services/ads_manager.h"

#include "engine/ads/ads_service.h"
#include "game/services/ads_settings.h"

namespace game {

AdsManager::AdsManager() {
  AdsSettings shipped;
  _interstitialAdUnitID = shipped.interstitialAdUnitID;
  _rewardedAdUnitID = shipped.rewardedAdUnitID;
}

// The ids are read when an advert is created, so new ones apply from the next request on; the
// first interstitial is requested once initialization completes.
void AdsManager::SetAdUnitIDs(std::string interstitial, std::string rewarded) {
  _interstitialAdUnitID = std::move(interstitial);
  _rewardedAdUnitID = std::move(rewarded);
}

void AdsManager::Start() {
  // A duplicate is on its way out; only the instance talks to the SDK.
  if (!IsInstance()) return;
  InitializeAds();
}

void AdsManager::InitializeAds() {
  _network = scene().Service<engine::AdsService>().network();
  _network->Initialize(OnMainThread(&AdsManager::HandleInitCompleteAction));
}

// Wraps a method for use as an SDK callback. The weak network pointer and the Ref make a late call
// do nothing once either object is gone; the Ref is resolved inside the queued function, on the
// main thread.
std::function<void()> AdsManager::OnMainThread(void (AdsManager::*action)()) {
  // The SDK calls this on its own thread: touch nothing there but the dispatcher.
  std::weak_ptr<engine::AdNetwork> network = _network;
  engine::Ref<AdsManager> self(this);
  return [network, self, action] {
    if (auto n = network.lock())
      n->RunOnMainThread([self, action] {
        if (AdsManager* manager = self.Get()) (manager->*action)();
      });
  };
}

void AdsManager::HandleInitCompleteAction() { RequestInterstitialAd(); }

void AdsManager::RequestInterstitialAd() {
  if (_interstitialAd) _interstitialAd->Destroy();
  _interstitialAd = _network->CreateInterstitialAd(_interstitialAdUnitID);
  _interstitialClosedId = _interstitialAd->OnAdClosed.Add(OnMainThread(&AdsManager::InterstitialAdClosed));
  // The button that offers the advert shows whether it is loading, ready or failed.
  _interstitialAdFailedToLoad = false;
  std::weak_ptr<engine::AdNetwork> network = _network;
  engine::Ref<AdsManager> self(this);
  // A result of an earlier advert may still be queued when a new one is requested. The number
  // tells them apart: a failure of advert 1 that arrives after advert 2 was requested is ignored,
  // because 1 is no longer the current number.
  unsigned ad = ++_interstitialAdNumber;
  auto ended = [network, self, ad](bool failed) {
    if (auto n = network.lock())
      n->RunOnMainThread([self, ad, failed] {
        if (AdsManager* manager = self.Get()) manager->InterstitialAdLoadEnded(ad, failed);
      });
  };
  _interstitialLoadedId = _interstitialAd->OnAdLoaded.Add([ended] { ended(false); });
  _interstitialFailedId = _interstitialAd->OnAdFailedToLoad.Add([ended](const std::string&) { ended(true); });
  // Loading starts after the handlers are added, so even an immediate result reaches them.
  _interstitialAd->LoadAd(engine::AdRequest{});
}

void AdsManager::InterstitialAdLoadEnded(unsigned ad, bool failed) {
  if (ad != _interstitialAdNumber) return;
  _interstitialAdFailedToLoad = failed;
}

// Loaded is asked first, so an old failure cannot hide a ready advert. Before the first request
// the answer is Loading.
AdsManager::AdAvailability AdsManager::InterstitialAdAvailability() const {
  if (!_interstitialAd) return AdAvailability::Loading;
  if (_interstitialAd->IsLoaded()) return AdAvailability::Ready;
  return _interstitialAdFailedToLoad ? AdAvailability::Failed : AdAvailability::Loading;
}

void AdsManager::ShowInterstitialAd(std::function<void()> onInterstitialAdClosed) {
  _onInterstitialAdClosed = std::move(onInterstitialAdClosed);
  if (!_interstitialAd) return;
  if (!_interstitialAd->IsLoaded()) RequestInterstitialAd();
  // Shows nothing while the advert is still loading.
  _interstitialAd->Show();
}

void AdsManager::InterstitialAdClosed() {
  // Start loading the next one before the asker's callback runs.
  if (_interstitialAd && !_interstitialAd->IsLoaded()) RequestInterstitialAd();
  if (_onInterstitialAdClosed) _onInterstitialAdClosed();
}

// Waits before the first check, so nothing is created until one interval has passed. It is also
// the retry after a failed load: the failure clears the loading flag and the next pass makes a new
// advert. _network is empty until InitializeAds has run.
engine::Routine AdsManager::CheckIfRewardedAdIsAvailable() {
  for (;;) {
    co_await REFRESH_AD_INTERVAL;
    bool loaded = _rewardedAd && _rewardedAd->IsLoaded();
    if (!loaded && !_rewardedAdIsLoading && _network) CreateAndLoadRewardedAd();
  }
}

void AdsManager::CreateAndLoadRewardedAd() {
  // The previous advert, if any, is dropped as it is: it has been shown or never loaded.
  _rewardedAd = _network->CreateRewardedAd(_rewardedAdUnitID);
  _rewardedIds.closed = _rewardedAd->OnAdClosed.Add(OnMainThread(&AdsManager::HandleRewardedAdClosed));
  _rewardedIds.earned = _rewardedAd->OnUserEarnedReward.Add(OnMainThread(&AdsManager::HandleRewardedAdWatched));
  std::weak_ptr<engine::AdNetwork> network = _network;
  engine::Ref<AdsManager> self(this);
  _rewardedIds.failed = _rewardedAd->OnAdFailedToLoad.Add([network, self](const std::string& message) {
    if (auto n = network.lock())
      n->RunOnMainThread([self, message] {
        if (AdsManager* manager = self.Get()) manager->HandleAdFailedToLoad(message);
      });
  });
  _rewardedIds.loaded = _rewardedAd->OnAdLoaded.Add(OnMainThread(&AdsManager::HandleAdLoaded));
  LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
  // Stays set until the load succeeds or fails, which keeps the routine from replacing an advert
  // in mid-load.
  _rewardedAdIsLoading = true;
  _rewardedAd->LoadAd(engine::AdRequest{});
}

void AdsManager::ShowRewardedAd(std::function<void()> onRewardedAdWatchedCallback) {
  // When no advert is ready, the new callback is neither stored nor called.
  if (!_rewardedAd || !_rewardedAd->IsLoaded()) return;
  _onRewardedAdWatched = std::move(onRewardedAdWatchedCallback);
  // Cleared for each showing, so a reward from an earlier one cannot count for this one.
  _isWatched = false;
  _rewardedAd->Show();
}

void AdsManager::HandleRewardedAdWatched() { _isWatched = true; }

void AdsManager::HandleRewardedAdClosed() {
  // Loading the next advert leaves _isWatched alone, so the check below still speaks of the advert
  // just closed. Closing without a reward runs no callback.
  CreateAndLoadRewardedAd();
  if (_isWatched) StartRoutine(OnRewardedAdWatched());
}

engine::Routine AdsManager::OnRewardedAdWatched() {
  // Moves the asker's callback out of the close handler and into the next frame.
  co_await engine::WaitForNextFrame{};
  if (_onRewardedAdWatched) _onRewardedAdWatched();
  _isWatched = false;
}

void AdsManager::HandleAdFailedToLoad(const std::string& /*message*/) { _rewardedAdIsLoading = false; }

void AdsManager::HandleAdLoaded() { _rewardedAdIsLoading = false; }

// Runs on disable and again on destroy. The interstitial's handlers are removed before Destroy, so
// that call cannot raise events into this manager.
void AdsManager::Unsubscribe() {
  if (_rewardedAd) {
    _rewardedAd->OnAdClosed.Remove(_rewardedIds.closed);
    _rewardedAd->OnUserEarnedReward.Remove(_rewardedIds.earned);
    _rewardedAd->OnAdFailedToLoad.Remove(_rewardedIds.failed);
    _rewardedAd->OnAdLoaded.Remove(_rewardedIds.loaded);
  }
  if (_interstitialAd) {
    _interstitialAd->OnAdClosed.Remove(_interstitialClosedId);
    _interstitialAd->OnAdLoaded.Remove(_interstitialLoadedId);
    _interstitialAd->OnAdFailedToLoad.Remove(_interstitialFailedId);
    _interstitialAd->Destroy();
  }
}

void AdsManager::OnDisable() { Unsubscribe(); }

void AdsManager::OnDestroy() {
  Unsubscribe();
  Singleton<AdsManager>::OnDestroy();
}

}  // namespace game
