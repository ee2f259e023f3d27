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

  bool Fills() {
    if (settings.fillRate >= 1) return true;
    if (settings.fillRate <= 0) return false;
    std::lock_guard lock(randomMutex);
    return std::uniform_real_distribution<float>(0, 1)(random) < settings.fillRate;
  }
};

namespace {

template <class Base>
class DemoAd final : public Base, public std::enable_shared_from_this<DemoAd<Base>> {
 public:
  static constexpr bool kRewarded = std::is_same_v<Base, RewardedAd>;

  DemoAd(std::shared_ptr<DemoAdNetwork::Shared> shared, std::string adUnitId)
      : shared_(std::move(shared)), adUnitId_(std::move(adUnitId)) {}

  void LoadAd(const AdRequest& /*request*/) override {
    {
      std::lock_guard lock(mutex_);
      if (state_ == State::Loading || state_ == State::Loaded || state_ == State::Destroyed) return;
      if (state_ == State::Showing || state_ == State::Used) {
        Report([](DemoAd& ad) { ad.OnAdFailedToLoad.Invoke("This advert has already been shown"); });
        return;
      }
      state_ = State::Loading;
    }
    auto self = this->shared_from_this();
    shared_->thread.Schedule(shared_->settings.loadDelaySeconds, [self] { self->FinishLoading(); });
  }

  bool IsLoaded() const override {
    std::lock_guard lock(mutex_);
    return state_ == State::Loaded;
  }

  void Show() override {
    {
      std::lock_guard lock(mutex_);
      if (state_ != State::Loaded) return;
      state_ = State::Showing;
    }
    auto self = this->shared_from_this();
    shared_->dispatcher->Post([self] {
      if (self->shared_->presenter)
        self->shared_->presenter(kRewarded, [self] { self->Closed(); });
      else
        self->Closed();
    });
  }

  const std::string& adUnitId() const override { return adUnitId_; }

  void Destroy() override {
    std::lock_guard lock(mutex_);
    state_ = State::Destroyed;
  }

 private:
  enum class State { Idle, Loading, Loaded, Showing, Used, Destroyed };

  void FinishLoading() {
    bool filled = !adUnitId_.empty() && shared_->Fills();
    {
      std::lock_guard lock(mutex_);
      if (state_ != State::Loading) return;
      state_ = filled ? State::Loaded : State::Idle;
    }
    if (filled)
      this->OnAdLoaded.Invoke();
    else
      this->OnAdFailedToLoad.Invoke(adUnitId_.empty() ? "Unknown ad unit" : "No fill");
  }

  // On the main thread, from the presenter.
  void Closed() {
    {
      std::lock_guard lock(mutex_);
      if (state_ != State::Showing) return;
      state_ = State::Used;
    }
    Report([](DemoAd& ad) {
      if (ad.IsDestroyed()) return;
      if constexpr (kRewarded) ad.OnUserEarnedReward.Invoke();
      ad.OnAdClosed.Invoke();
    });
  }

  bool IsDestroyed() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Destroyed;
  }

  // Events go out on the network's thread, as a real network's do.
  template <class F>
  void Report(F report) {
    auto self = this->shared_from_this();
    shared_->thread.Schedule(0, [self, report] { report(*self); });
  }

  std::shared_ptr<DemoAdNetwork::Shared> shared_;
  std::string adUnitId_;
  mutable std::mutex mutex_;
  State state_ = State::Idle;
};

}  // namespace

DemoAdNetwork::DemoAdNetwork(DemoAdSettings settings, AdPresenter presenter)
    : shared_(std::make_shared<Shared>(settings, std::move(presenter), dispatcher_)) {}

DemoAdNetwork::~DemoAdNetwork() {
  // Pending tasks own adverts that own the shared part: dropping them breaks the circle.
  shared_->thread.Stop();
}

void DemoAdNetwork::Initialize(std::function<void()> onComplete) {
  shared_->thread.Schedule(shared_->settings.loadDelaySeconds, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

std::shared_ptr<InterstitialAd> DemoAdNetwork::CreateInterstitialAd(const std::string& adUnitId) {
  return std::make_shared<DemoAd<InterstitialAd>>(shared_, adUnitId);
}

std::shared_ptr<RewardedAd> DemoAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
  return std::make_shared<DemoAd<RewardedAd>>(shared_, adUnitId);
}

const DemoAdSettings& DemoAdNetwork::settings() const { return shared_->settings; }

bool DemoAdNetwork::WaitUntilIdle(std::chrono::milliseconds timeout) { return shared_->thread.WaitUntilIdle(timeout); }

}  // namespace engine
