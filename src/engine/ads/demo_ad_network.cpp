/*
 * Simulates an ad network with timers and a random fill rate. Loading an advert schedules a
 * delayed task that decides whether it fills; showing it posts to the main thread, where the
 * presenter displays it and calls back on close. The outcome then returns to the network's task
 * thread as events. Settings, presenter, dispatcher and task thread sit in one shared block that
 * the network and its adverts own together.
 */
#include "engine/ads/demo_ad_network.h"

#include <mutex>
#include <random>
#include <type_traits>

#include "engine/ads/delayed_task_thread.h"

namespace engine {

/// What the network and its adverts share; adverts may outlive the network.
struct DemoAdNetwork::Shared {
  Shared(DemoAdSettings s, AdPresenter p, std::shared_ptr<MainThreadDispatcher> d)
      : settings(s), presenter(std::move(p)), dispatcher(std::move(d)) {}

  DemoAdSettings settings;
  AdPresenter presenter;
  std::shared_ptr<MainThreadDispatcher> dispatcher;
  DelayedTaskThread thread;
  std::mutex randomMutex;
  std::mt19937 random{std::random_device{}()};

  // Rates of 1 or more always fill and 0 or less never do, without a draw; at 0.25, a draw of 0.2
  // fills and 0.3 does not.
  bool Fills() {
    if (settings.fillRate >= 1) return true;
    if (settings.fillRate <= 0) return false;
    std::lock_guard lock(randomMutex);
    return std::uniform_real_distribution<float>(0, 1)(random) < settings.fillRate;
  }
};

namespace {

// Moves from Idle through Loading, Loaded and Showing to Used; Destroyed is final. The mutex
// guards only the state and is released before events are raised, since a handler may call
// IsLoaded, which locks it again.
template <class Base>
class DemoAd final : public Base, public std::enable_shared_from_this<DemoAd<Base>> {
 public:
  static constexpr bool REWARDED = std::is_same_v<Base, RewardedAd>;

  DemoAd(std::shared_ptr<DemoAdNetwork::Shared> shared, std::string adUnitId)
      : _shared(std::move(shared)), _adUnitId(std::move(adUnitId)) {}

  void LoadAd(const AdRequest& /*request*/) override {
    {
      std::lock_guard lock(_mutex);
      if (_state == State::Loading || _state == State::Loaded || _state == State::Destroyed) return;
      if (_state == State::Showing || _state == State::Used) {
        // Report only schedules the event, so calling it under the lock runs no handler here.
        Report([](DemoAd& ad) { ad.OnAdFailedToLoad.Invoke("This advert has already been shown"); });
        return;
      }
      _state = State::Loading;
    }
    // The captured pointer keeps the advert alive until its task has run or been dropped.
    auto self = this->shared_from_this();
    _shared->thread.Schedule(_shared->settings.loadDelaySeconds, [self] { self->FinishLoading(); });
  }

  bool IsLoaded() const override {
    std::lock_guard lock(_mutex);
    return _state == State::Loaded;
  }

  void Show() override {
    {
      std::lock_guard lock(_mutex);
      if (_state != State::Loaded) return;
      _state = State::Showing;
    }
    auto self = this->shared_from_this();
    _shared->dispatcher->Post([self] {
      // Without a presenter the advert counts as closed at once, and a rewarded one still pays.
      if (self->_shared->presenter)
        self->_shared->presenter(REWARDED, [self] { self->Closed(); });
      else
        self->Closed();
    });
  }

  const std::string& adUnitId() const override { return _adUnitId; }

  void Destroy() override {
    std::lock_guard lock(_mutex);
    _state = State::Destroyed;
  }

 private:
  enum class State { Idle, Loading, Loaded, Showing, Used, Destroyed };

  void FinishLoading() {
    bool filled = !_adUnitId.empty() && _shared->Fills();
    {
      std::lock_guard lock(_mutex);
      // Destroy during the delay has changed the state, so the load ends silently.
      if (_state != State::Loading) return;
      // An unfilled advert returns to Idle and can be loaded again.
      _state = filled ? State::Loaded : State::Idle;
    }
    if (filled)
      this->OnAdLoaded.Invoke();
    else
      this->OnAdFailedToLoad.Invoke(_adUnitId.empty() ? "Unknown ad unit" : "No fill");
  }

  // On the main thread, from the presenter.
  void Closed() {
    {
      std::lock_guard lock(_mutex);
      if (_state != State::Showing) return;
      _state = State::Used;
    }
    Report([](DemoAd& ad) {
      // Checked again here because Destroy may come between scheduling this report and running it.
      if (ad.IsDestroyed()) return;
      // Decided at compile time, as the interstitial base has no reward event.
      if constexpr (REWARDED) ad.OnUserEarnedReward.Invoke();
      ad.OnAdClosed.Invoke();
    });
  }

  bool IsDestroyed() const {
    std::lock_guard lock(_mutex);
    return _state == State::Destroyed;
  }

  // Events go out on the network's thread, as a real network's do.
  template <class F>
  void Report(F report) {
    auto self = this->shared_from_this();
    _shared->thread.Schedule(0, [self, report] { report(*self); });
  }

  std::shared_ptr<DemoAdNetwork::Shared> _shared;
  std::string _adUnitId;
  mutable std::mutex _mutex;
  State _state = State::Idle;
};

}  // namespace

// The base class has already made the dispatcher, so adverts post to the same queue that the main
// thread drains.
DemoAdNetwork::DemoAdNetwork(DemoAdSettings settings, AdPresenter presenter)
    : _shared(std::make_shared<Shared>(settings, std::move(presenter), _dispatcher)) {}

DemoAdNetwork::~DemoAdNetwork() {
  // Pending tasks own adverts that own the shared part: dropping them breaks the circle.
  _shared->thread.Stop();
}

void DemoAdNetwork::Initialize(std::function<void()> onComplete) {
  // Initialising takes as long as a load, and an empty callback is allowed.
  _shared->thread.Schedule(_shared->settings.loadDelaySeconds, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

std::shared_ptr<InterstitialAd> DemoAdNetwork::CreateInterstitialAd(const std::string& adUnitId) {
  return std::make_shared<DemoAd<InterstitialAd>>(_shared, adUnitId);
}

std::shared_ptr<RewardedAd> DemoAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
  return std::make_shared<DemoAd<RewardedAd>>(_shared, adUnitId);
}

const DemoAdSettings& DemoAdNetwork::settings() const { return _shared->settings; }

bool DemoAdNetwork::WaitUntilIdle(std::chrono::milliseconds timeout) { return _shared->thread.WaitUntilIdle(timeout); }

}  // namespace engine
