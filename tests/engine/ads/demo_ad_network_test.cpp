/*
 * Exercises the demo network's adverts through loading, showing, closing and destruction, with the
 * test thread playing the main thread. Loads and closes are reported on the network's own thread,
 * so the tests call WaitUntilIdle before they look at the results. Showing goes the other way: the
 * request is queued until the test runs the main thread dispatcher, which calls the presenter. The
 * presenter used here stores the close callbacks, so each test decides when the player closes an
 * advert.
 */
#include "engine/ads/demo_ad_network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

/// Notes what an advert reported and on which thread.
struct Reports {
  // Guards both vectors, since callbacks add to them from the network's thread. Entries at the
  // same index belong to the same event.
  std::mutex mutex;
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;

  void Add(std::string event) {
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
    threads.push_back(std::this_thread::get_id());
  }
  // Returns a copy made under the lock, so the caller can compare it while further events arrive.
  std::vector<std::string> Events() {
    std::lock_guard lock(mutex);
    return events;
  }
};

// The handlers capture `reports` by reference, so it has to live for as long as callbacks can
// still come. The reward handler is added only when the cast finds a rewarded advert.
void Watch(Ad& ad, Reports& reports) {
  ad.OnAdLoaded.Add([&] { reports.Add("loaded"); });
  ad.OnAdFailedToLoad.Add([&](const std::string& why) { reports.Add("failed: " + why); });
  ad.OnAdClosed.Add([&] { reports.Add("closed"); });
  if (auto* rewarded = dynamic_cast<RewardedAd*>(&ad)) rewarded->OnUserEarnedReward.Add([&] { reports.Add("reward"); });
}

/// A presenter that keeps the close for the test to make, as the player would.
struct HeldPresenter {
  // Close callbacks in the order the adverts went up, with `kinds` in step: true stands for a
  // rewarded advert.
  std::vector<std::function<void()>> closes;
  std::vector<bool> kinds;
  std::thread::id thread;
  // The returned function captures `this`, so the presenter must outlive its use by the network.
  // The tests declare it first for that reason.
  AdPresenter Make() {
    return [this](bool rewarded, std::function<void()> onClosed) {
      thread = std::this_thread::get_id();
      kinds.push_back(rewarded);
      closes.push_back(std::move(onClosed));
    };
  }
};

// A fill of 1 or 0 makes the outcome of a load certain, and the zero delays keep the tests quick.
DemoAdSettings Instant(float fill) {
  DemoAdSettings settings;
  settings.loadDelaySeconds = 0;
  settings.fillRate = fill;
  settings.closeDelaySeconds = 0;
  return settings;
}

TEST(DemoAdNetworkTest, LoadsReportTheFillOnTheNetworksOwnThread) {
  struct Case {
    const char* what;
    float fill;
    std::string unit;
    bool loaded;
    std::string report;
  } cases[] = {
      {"always filled", 1, "unit", true, "loaded"},
      {"never filled", 0, "unit", false, "failed: No fill"},
      {"no unit", 1, "", false, "failed: Unknown ad unit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DemoAdNetwork network(Instant(c.fill), nullptr);
    Reports reports;
    auto interstitial = network.CreateInterstitialAd(c.unit);
    auto rewarded = network.CreateRewardedAd(c.unit);
    Watch(*interstitial, reports);
    Watch(*rewarded, reports);
    interstitial->LoadAd({});
    rewarded->LoadAd({});
    ASSERT_TRUE(network.WaitUntilIdle());
    EXPECT_EQ(interstitial->IsLoaded(), c.loaded);
    EXPECT_EQ(rewarded->IsLoaded(), c.loaded);
    // Both adverts give the same report, so the comparison does not depend on which load finished
    // first.
    EXPECT_EQ(reports.Events(), (std::vector<std::string>{c.report, c.report}));
    // Read without the lock, which is sound only because the network is idle and nothing adds any
    // more.
    for (auto id : reports.threads) EXPECT_NE(id, std::this_thread::get_id());
  }
}

TEST(DemoAdNetworkTest, InitialisingAndLoadingTakeTheDelay) {
  DemoAdSettings settings = Instant(1);
  // Long enough for the checks right after LoadAd to run before either task is due.
  settings.loadDelaySeconds = 0.15f;
  DemoAdNetwork network(settings, nullptr);
  // Atomic because the network's thread sets it while this thread may be reading it.
  std::atomic<bool> initialised = false;
  network.Initialize([&] { initialised = true; });
  auto ad = network.CreateInterstitialAd("unit");
  ad->LoadAd({});
  EXPECT_FALSE(initialised);
  EXPECT_FALSE(ad->IsLoaded());
  ASSERT_TRUE(network.WaitUntilIdle());
  EXPECT_TRUE(initialised);
  EXPECT_TRUE(ad->IsLoaded());
}

TEST(DemoAdNetworkTest, ShowingPutsTheAdvertUpOnTheMainThreadAndClosingReportsOnTheNetworksThread) {
  HeldPresenter presenter;
  DemoAdNetwork network(Instant(1), presenter.Make());
  Reports reports;
  auto rewarded = network.CreateRewardedAd("unit");
  auto interstitial = network.CreateInterstitialAd("unit");
  Watch(*rewarded, reports);
  Watch(*interstitial, reports);
  rewarded->LoadAd({});
  interstitial->LoadAd({});
  ASSERT_TRUE(network.WaitUntilIdle());
  // Drops the two "loaded" events, so the later comparisons hold only what showing and closing
  // report.
  reports.events.clear();
  reports.threads.clear();

  rewarded->Show();
  interstitial->Show();
  EXPECT_TRUE(presenter.closes.empty()) << "the screen goes up only when the main thread runs what was handed to it";
  EXPECT_FALSE(rewarded->IsLoaded()) << "a shown advert is used up";
  // Stands in for the frame loop: the presenter is called inside this call, on this thread, in the
  // order of the Show calls.
  network.mainThreadDispatcher().RunPending();
  ASSERT_EQ(presenter.closes.size(), 2u);
  EXPECT_EQ(presenter.kinds, (std::vector<bool>{true, false}));
  EXPECT_EQ(presenter.thread, std::this_thread::get_id());

  // The close is made on this thread but reported on the network's, hence the wait before looking.
  // A rewarded advert reports the reward before the close; the interstitial below reports the
  // close alone.
  presenter.closes[0]();
  ASSERT_TRUE(network.WaitUntilIdle());
  EXPECT_EQ(reports.Events(), (std::vector<std::string>{"reward", "closed"}));
  presenter.closes[1]();
  ASSERT_TRUE(network.WaitUntilIdle());
  EXPECT_EQ(reports.Events(), (std::vector<std::string>{"reward", "closed", "closed"}));
  for (auto id : reports.threads) EXPECT_NE(id, std::this_thread::get_id());

  // Closing twice, or loading a used advert, reports no second close.
  presenter.closes[0]();
  rewarded->LoadAd({});
  ASSERT_TRUE(network.WaitUntilIdle());
  EXPECT_EQ(reports.Events().back(), "failed: This advert has already been shown");
}

TEST(DemoAdNetworkTest, AnAdvertNotLoadedOrDestroyedShowsAndReportsNothing) {
  HeldPresenter presenter;
  DemoAdSettings settings = Instant(1);
  settings.loadDelaySeconds = 0.2f;  // long enough to destroy an advert while it loads
  DemoAdNetwork network(settings, presenter.Make());
  Reports reports;
  auto unloaded = network.CreateInterstitialAd("unit");
  // Nothing was loaded, so this must not reach the presenter. The count of one further down would
  // be two if it did.
  unloaded->Show();

  auto destroyedWhileShown = network.CreateInterstitialAd("unit");
  Watch(*destroyedWhileShown, reports);
  destroyedWhileShown->LoadAd({});
  ASSERT_TRUE(network.WaitUntilIdle());
  destroyedWhileShown->Show();
  network.mainThreadDispatcher().RunPending();
  ASSERT_EQ(presenter.closes.size(), 1u) << "only the loaded advert went up";
  // Destroyed while on screen: the player's close still arrives through the stored callback but
  // must no longer be reported.
  destroyedWhileShown->Destroy();
  presenter.closes[0]();

  auto destroyedWhileLoading = network.CreateInterstitialAd("unit");
  Watch(*destroyedWhileLoading, reports);
  destroyedWhileLoading->LoadAd({});
  // The load is still waiting out its 0.2 s here, so its result must be dropped when it comes due.
  destroyedWhileLoading->Destroy();
  ASSERT_TRUE(network.WaitUntilIdle());
  // The single event comes from the first watched advert, before it was destroyed.
  EXPECT_EQ(reports.Events(), (std::vector<std::string>{"loaded"}));
  EXPECT_FALSE(destroyedWhileLoading->IsLoaded());
}

TEST(DemoAdNetworkTest, AdvertsOutliveTheirNetworkQuietly) {
  std::shared_ptr<InterstitialAd> ad;
  {
    DemoAdSettings settings = Instant(1);
    // Keeps the load pending when the scope ends, so the network goes away with work outstanding.
    settings.loadDelaySeconds = 30;
    DemoAdNetwork network(settings, nullptr);
    ad = network.CreateInterstitialAd("unit");
    ad->LoadAd({});
  }
  EXPECT_FALSE(ad->IsLoaded());
  // The advert is held by its shared pointer alone now. Both calls must return quietly without a
  // network behind them.
  ad->LoadAd({});
  ad->Show();
}

}  // namespace
}  // namespace engine
