#pragma once
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_network.h"

namespace game::testing_services {

/// Runs `report` on a thread of its own and waits for it, as an SDK reports.
inline void OnSdkThread(const std::function<void()>& report) { std::thread(report).join(); }

/// An advert whose loading, closing and reward the test decides.
template <class Base>
class FakeAd : public Base {
 public:
  explicit FakeAd(std::string unit) : _unit(std::move(unit)) {}

  int loads = 0, shows = 0, shownWhileLoaded = 0;
  bool loaded = false, destroyed = false;

  void LoadAd(const engine::AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    ++shows;
    if (loaded) ++shownWhileLoaded;
    loaded = false;
  }
  void Destroy() override { destroyed = true; }
  const std::string& adUnitId() const override { return _unit; }

  void FinishLoading(bool filled) {
    OnSdkThread([&] {
      loaded = filled;
      if (filled)
        this->OnAdLoaded.Invoke();
      else
        this->OnAdFailedToLoad.Invoke("No fill");
    });
  }
  void Close() {
    OnSdkThread([&] { this->OnAdClosed.Invoke(); });
  }

 private:
  std::string _unit;
};

using FakeInterstitial = FakeAd<engine::InterstitialAd>;
using FakeRewarded = FakeAd<engine::RewardedAd>;

/// A network that keeps every advert it made and initialises when the test says.
class FakeAdNetwork : public engine::AdNetwork {
 public:
  std::function<void()> onInitialized;
  std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
  std::vector<std::shared_ptr<FakeRewarded>> rewardeds;

  void Initialize(std::function<void()> onComplete) override { onInitialized = std::move(onComplete); }
  std::shared_ptr<engine::InterstitialAd> CreateInterstitialAd(const std::string& unit) override {
    return interstitials.emplace_back(std::make_shared<FakeInterstitial>(unit));
  }
  std::shared_ptr<engine::RewardedAd> CreateRewardedAd(const std::string& unit) override {
    return rewardeds.emplace_back(std::make_shared<FakeRewarded>(unit));
  }

  void FinishInitializing() {
    OnSdkThread([&] { onInitialized(); });
  }
  FakeInterstitial& interstitial() { return *interstitials.back(); }
  FakeRewarded& rewarded() { return *rewardeds.back(); }
};

}  // namespace game::testing_services
