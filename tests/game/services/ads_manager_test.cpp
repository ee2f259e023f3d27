/*
 * Drives the ads manager against a fake network whose adverts load, pay out and close when the
 * test says so. The fake reports from a thread of its own, and the manager acts on a report only
 * when the main thread runs its next frame, so a report is followed by host.Step() before its
 * effect is checked. Interstitials start loading once the SDK is ready; rewarded adverts are made
 * by a routine that the tests start themselves.
 */
#include "game/services/ads_manager.h"

#include <gtest/gtest.h>

#include "engine/ads/ads_service.h"
#include "engine/host/test_host.h"
#include "fake_ad_network.h"
#include "game/services/ads_settings.h"
#include "support/singletons.h"

namespace game {
namespace {

using testing_services::FakeAdNetwork;

class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::ResetSingletons();
    // The network has to be in place before the manager starts, because starting is what
    // initialises the SDK.
    host.scene.Service<engine::AdsService>().SetNetwork(network);
    ads = host.scene.CreateObject("AdsManager")->AddComponent<AdsManager>();
    host.Step();  // starts: the SDK begins initialising
  }
  void TearDown() override { testing_support::ResetSingletons(); }

  /// The SDK finishes initialising; the first interstitial is asked for in the next frame.
  void Initialise() {
    network->FinishInitializing();
    host.Step();
    // A failed ASSERT leaves only this helper; the calling test would carry on.
    ASSERT_EQ(network->interstitials.size(), 1u);
  }

  engine::TestHost host;
  std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>();
  AdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, BeforeTheSdkIsReadyNothingIsShownAndNobodyIsCalled) {
  ASSERT_TRUE(network->onInitialized) << "the SDK is initialised when the manager starts";
  int calls = 0;
  // A request made before the SDK is ready is dropped, not queued. The advert that appears later
  // is the regular first load, and it is not shown.
  ads->ShowInterstitialAd([&] { ++calls; });
  EXPECT_TRUE(network->interstitials.empty());

  network->FinishInitializing();
  EXPECT_TRUE(network->interstitials.empty()) << "the SDK's report waits for the main thread";
  host.Step();
  ASSERT_EQ(network->interstitials.size(), 1u);
  EXPECT_EQ(network->interstitial().adUnitId(), AdsSettings().interstitialAdUnitID);
  EXPECT_EQ(network->interstitial().loads, 1);
  EXPECT_EQ(calls, 0);
}

TEST_F(AdsManagerTest, AskingWhileNoneIsLoadedStartsANewLoadAndShowsNothing) {
  Initialise();
  int calls = 0;
  // The advert that was still loading is destroyed and replaced by a new one, and the request
  // itself is not remembered as something to show later.
  ads->ShowInterstitialAd([&] { ++calls; });
  ASSERT_EQ(network->interstitials.size(), 2u);
  EXPECT_TRUE(network->interstitials[0]->destroyed);
  EXPECT_EQ(network->interstitial().loads, 1);
  EXPECT_EQ(network->interstitial().shownWhileLoaded, 0);
  host.Steps(3);
  EXPECT_EQ(calls, 0);
}

TEST_F(AdsManagerTest, OnlyTheLastAskersCallbackRunsOnceWhenTheShownAdvertCloses) {
  Initialise();
  int first = 0, second = 0, last = 0;
  // Neither of these two requests finds a loaded advert, so each starts a new load, and
  // FinishLoading below acts on the newest one. The third request replaces the callback and shows
  // that advert.
  ads->ShowInterstitialAd([&] { ++first; });
  ads->ShowInterstitialAd([&] { ++second; });
  network->interstitial().FinishLoading(true);
  host.Step();
  ads->ShowInterstitialAd([&] { ++last; });
  // Kept as a pointer because closing makes a further advert, after which interstitial() would
  // mean that one.
  auto shown = network->interstitials.back();
  EXPECT_EQ(shown->shownWhileLoaded, 1);

  shown->Close();
  EXPECT_EQ(last, 0) << "the close reaches the game on the main thread";
  host.Step();
  EXPECT_EQ(first + second, 0);
  EXPECT_EQ(last, 1);
  host.Steps(3);
  EXPECT_EQ(last, 1);
}

TEST_F(AdsManagerTest, ClosingStartsLoadingTheNextBeforeTheCallbackRuns) {
  Initialise();
  network->interstitial().FinishLoading(true);
  std::size_t madeWhenCalled = 0;
  int loadsOfNewest = 0;
  // Records what the callback sees when it runs: two adverts made, the closed one and its
  // successor, with the successor's load already started.
  ads->ShowInterstitialAd([&] {
    madeWhenCalled = network->interstitials.size();
    loadsOfNewest = network->interstitial().loads;
  });
  network->interstitial().Close();
  host.Step();
  EXPECT_EQ(madeWhenCalled, 2u);
  EXPECT_EQ(loadsOfNewest, 1);

  // The callback stays: the next shown advert calls it again.
  network->interstitial().FinishLoading(true);
  ads->ShowInterstitialAd(nullptr);
  network->interstitial().Close();
  host.Step();
  EXPECT_EQ(network->interstitials.size(), 3u) << "a close without a callback is fine";
}

TEST_F(AdsManagerTest, ShowingARewardedAdvertWithNoneLoadedNeitherKeepsNorCallsTheCallback) {
  Initialise();
  int calls = 0;
  // No rewarded advert exists yet, as the checking routine has not been started; the request is
  // ignored.
  ads->ShowRewardedAd([&] { ++calls; });
  ads->StartRoutine(ads->CheckIfRewardedAdIsAvailable());
  // Long enough for the routine to make its first advert.
  host.RunFor(2.1f);
  ASSERT_EQ(network->rewardeds.size(), 1u);
  ads->ShowRewardedAd([&] { ++calls; });  // still loading
  network->rewarded().FinishLoading(true);
  host.Step();
  // The advert reports a reward and a close, but no callback was ever stored.
  auto& rewarded = network->rewarded();
  testing_services::OnSdkThread([&] {
    rewarded.OnUserEarnedReward.Invoke();
    rewarded.OnAdClosed.Invoke();
  });
  host.Steps(3);
  EXPECT_EQ(calls, 0);
}

TEST_F(AdsManagerTest, TheRewardedCallbackRunsOnceOneFrameAfterAClosedAdvertWithTheRewardEarned) {
  Initialise();
  // Rewarded adverts appear only through this routine, so it has to run before rewarded() may be
  // used; the fake's list is empty until then.
  ads->StartRoutine(ads->CheckIfRewardedAdIsAvailable());
  host.RunFor(2.1f);
  ASSERT_EQ(network->rewardeds.size(), 1u);
  EXPECT_EQ(network->rewarded().adUnitId(), AdsSettings().rewardedAdUnitID);
  network->rewarded().FinishLoading(true);
  host.Step();

  // The cases share one manager, and the second shows the advert made when the first one closed.
  // That is why the loop body ends by loading the next advert.
  struct Case {
    bool earned;
    int expected;
  } cases[] = {{true, 1}, {false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.earned ? "reward earned" : "closed early");
    // Refers to the advert itself, which the network keeps alive, so it stays valid when closing
    // adds another to the list.
    auto& shown = network->rewarded();
    ASSERT_TRUE(shown.loaded);
    int calls = 0;
    ads->ShowRewardedAd([&] { ++calls; });
    EXPECT_EQ(shown.shownWhileLoaded, 1);
    std::size_t made = network->rewardeds.size();
    // The reward is reported before the close, both from the same thread. In the second case only
    // the close arrives, so the callback must not run.
    testing_services::OnSdkThread([&] {
      if (c.earned) shown.OnUserEarnedReward.Invoke();
      shown.OnAdClosed.Invoke();
    });
    host.Step();  // the close reaches the main thread; the next advert starts loading
    EXPECT_EQ(network->rewardeds.size(), made + 1);
    EXPECT_EQ(calls, 0);
    // The callback comes one frame after the close was handled; the extra frames below make sure
    // it is not repeated.
    host.Step();
    EXPECT_EQ(calls, c.expected);
    host.Steps(3);
    EXPECT_EQ(calls, c.expected);
    network->rewarded().FinishLoading(true);
    host.Step();
  }
}

TEST_F(AdsManagerTest, AFailedRewardedLoadIsRetriedEveryRefreshIntervalOfGameTime) {
  Initialise();
  ads->StartRoutine(ads->CheckIfRewardedAdIsAvailable());
  host.RunFor(2.1f);
  ASSERT_EQ(network->rewardeds.size(), 1u);
  host.RunFor(2.1f);
  EXPECT_EQ(network->rewardeds.size(), 1u) << "no new load while one is loading";
  network->rewarded().FinishLoading(false);
  // Delivers the failure first, so the next check finds no load under way and makes a second
  // advert.
  host.Step();
  host.RunFor(2.1f);
  EXPECT_EQ(network->rewardeds.size(), 2u);

  // Paused game time pauses the checks.
  network->rewarded().FinishLoading(false);
  // Five seconds would be enough for another check if game time were running.
  host.scene.time.timeScale = 0;
  host.RunFor(5);
  EXPECT_EQ(network->rewardeds.size(), 2u);
}

TEST_F(AdsManagerTest, DestroyingTheManagerUnsubscribesAndDestroysTheInterstitial) {
  Initialise();
  ads->StartRoutine(ads->CheckIfRewardedAdIsAvailable());
  host.RunFor(2.1f);
  // Holding the adverts keeps them alive after the manager has gone, so their handlers can still
  // be counted.
  auto interstitial = network->interstitials.back();
  auto rewarded = network->rewardeds.back();
  EXPECT_EQ(interstitial->OnAdClosed.Count(), 1u);
  AdsManager::ResetInstance();
  EXPECT_TRUE(interstitial->destroyed);
  EXPECT_EQ(interstitial->OnAdClosed.Count(), 0u);
  EXPECT_EQ(rewarded->OnAdClosed.Count() + rewarded->OnAdLoaded.Count() + rewarded->OnAdFailedToLoad.Count() +
                rewarded->OnUserEarnedReward.Count(),
            0u);
}

TEST_F(AdsManagerTest, AReportThatArrivesAfterTheManagerIsGoneIsDropped) {
  Initialise();
  int calls = 0;
  network->interstitial().FinishLoading(true);
  ads->ShowInterstitialAd([&] { ++calls; });
  network->interstitial().Close();  // handed over, not yet run
  // The close is already waiting for the main thread when the manager goes, so the next frame has
  // to discard it instead of calling into a destroyed manager.
  AdsManager::ResetInstance();
  host.Step();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace game
