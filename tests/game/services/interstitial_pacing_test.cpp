#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/ads_service.h"
#include "engine/core/log.h"
#include "fake_ad_network.h"
#include "game/profile/player.h"
#include "game/profile/profile_fixture.h"
#include "game/services/ads_manager.h"

namespace game {
namespace {

using testing_services::FakeAdNetwork;

/// A new profile counting games with the ads manager on a fake network behind it.
struct InterstitialPacingTest : profile_test::ProfileTest {
  void SetUp() override {
    ProfileTest::SetUp();
    host.scene.Service<engine::AdsService>().SetNetwork(network);
    host.scene.CreateObject("AdsManager")->AddComponent<AdsManager>();
    host.Step();
    network->FinishInitializing();
    host.Step();
    previousSink = engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override {
    engine::Log::SetSink(std::move(previousSink));
    ProfileTest::TearDown();
  }

  std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>();
  std::vector<std::string> log;
  engine::Log::Sink previousSink;
};

TEST_F(InterstitialPacingTest, TheTenthGameAsksWhileNoneIsLoadedThenEveryThirdShowsTheLoadedOne) {
  Player player;
  ASSERT_TRUE(player.IsAdShownForFirstTime());
  for (int i = 0; i < 9; ++i) player.IncreaseNumberOfGames();
  EXPECT_EQ(network->interstitials.size(), 1u) << "no advert asked for in the first nine games";

  // Game 10: nothing is loaded, so nothing is shown; a new load starts and the first-advert flag goes.
  player.IncreaseNumberOfGames();
  EXPECT_EQ(network->interstitials.size(), 2u);
  EXPECT_EQ(network->interstitial().shownWhileLoaded, 0);
  EXPECT_FALSE(player.IsAdShownForFirstTime());

  // Games 11 and 12: the loaded advert shows at 12, a multiple of three.
  network->interstitial().FinishLoading(true);
  host.Step();
  player.IncreaseNumberOfGames();
  EXPECT_EQ(network->interstitial().shownWhileLoaded, 0) << "game 11 asks for nothing";
  player.IncreaseNumberOfGames();
  auto shown = network->interstitials.back();
  EXPECT_EQ(shown->shownWhileLoaded, 1);

  shown->Close();
  host.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"AD CLOSED"}));
  EXPECT_EQ(network->interstitials.size(), 3u) << "the next one is loading";
}

}  // namespace
}  // namespace game
