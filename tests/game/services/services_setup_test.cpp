/*
 * Builds the game's advert and analytics services into a test host's scene and checks them end to
 * end. The advert test alternates WaitUntilIdle, which lets the network finish its work, with
 * Step, which brings the network's report to the main thread, so a callback is seen only after
 * both. The analytics test sends two events, lets the host go and then reads the file back.
 * Singletons and a temporary folder are reset around each test.
 */
#include "game/services/services_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/ads/ads_service.h"
#include "engine/ads/advertisement_screen.h"
#include "engine/ads/demo_ad_network.h"
#include "engine/analytics/json_lines_analytics.h"
#include "engine/host/test_host.h"
#include "engine/store/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_events_manager.h"
#include "support/singletons.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class ServicesSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::ResetSingletons();
    // The process id keeps test processes that run at the same time out of each other's files.
    // Removing the folder first drops whatever an interrupted run with the same id left behind.
    folder = fs::temp_directory_path() / ("skyhook-services-" + std::to_string(::getpid()));
    fs::remove_all(folder);
  }
  void TearDown() override {
    testing_support::ResetSingletons();
    fs::remove_all(folder);
  }

  /// Instant, always filled adverts that can be closed at once.
  static ServicesSettings Settings(const fs::path& folder) {
    ServicesSettings settings;
    settings.ads.demo.loadDelaySeconds = 0;
    settings.ads.demo.fillRate = 1;
    settings.ads.demo.closeDelaySeconds = 0;
    settings.dataFolder = folder;
    return settings;
  }

  static void ExpectTwoEventsIn(const fs::path& file);
  fs::path folder;
};

TEST_F(ServicesSetupTest, ADemoInterstitialGoesUpAndItsCloseRunsTheCallback) {
  auto host = std::make_unique<engine::TestHost>();
  host->scene.screen = {1920, 1080};
  Services services = BuildServices(host->scene, Settings(folder));
  ASSERT_EQ(services.ads, AdsManager::Instance());
  // The cast gives null if the service runs on some other network; the test needs the demo one for
  // WaitUntilIdle.
  auto network = std::dynamic_pointer_cast<engine::DemoAdNetwork>(host->scene.Service<engine::AdsService>().network());
  ASSERT_TRUE(network);
  auto& ui = host->scene.Service<engine::UiSystem>();

  // Initialise, load: each report reaches the main thread at the next frame.
  for (int i = 0; i < 3; ++i) {
    host->Step();
    ASSERT_TRUE(network->WaitUntilIdle());
  }
  int closed = 0;
  services.ads->ShowInterstitialAd([&] { ++closed; });
  host->Step();
  ASSERT_NE(ui.FindShown("CloseAdButton"), nullptr) << "the advert is up";
  EXPECT_TRUE(ui.Click("CloseAdButton"));
  ASSERT_TRUE(network->WaitUntilIdle());
  // The network is done with the close, but its report still waits for a frame, so the callback
  // has not run yet.
  EXPECT_EQ(closed, 0);
  host->Step();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ui.FindShown("CloseAdButton"), nullptr);

  // The next one was loading before the callback ran; it can be shown in turn.
  ASSERT_TRUE(network->WaitUntilIdle());
  host->Step();
  services.ads->ShowInterstitialAd([&] { ++closed; });
  host->Step();
  EXPECT_TRUE(ui.Click("CloseAdButton"));
  ASSERT_TRUE(network->WaitUntilIdle());
  host->Step();
  EXPECT_EQ(closed, 2);
}

TEST_F(ServicesSetupTest, AnalyticsEventsReachTheDataFolderByTheTimeTheSceneIsGone) {
  // Given a folder, and by default the player's data folder.
  for (bool given : {true, false}) {
    SCOPED_TRACE(given ? "folder given" : "data folder");
    // Both passes expect the same path, so the folder is cleared to keep the first pass's events
    // out of the second's check.
    fs::remove_all(folder);
    // The global folder names the expected path only in the pass where the settings do not.
    engine::DataFolder::Set(given ? "" : folder.string());
    {
      // The host lives in this inner scope so that it and its scene are gone before the file is
      // read.
      engine::TestHost host;
      Services services = BuildServices(host.scene, Settings(given ? folder : fs::path()));
      ASSERT_EQ(services.analytics, AnalyticsEventsManager::Instance());
      AnalyticsEventsManager::SendGamePlayedEvent();
      AnalyticsEventsManager::SendLevelCompletedEvent(3);
    }
    engine::DataFolder::Set("");
    ExpectTwoEventsIn(folder / engine::JsonLinesAnalytics::FILE_NAME);
  }
}

void ServicesSetupTest::ExpectTwoEventsIn(const fs::path& file) {
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  // A failed ASSERT returns from this helper only; the calling test carries on with its next pass.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "game_played");
  EXPECT_EQ(lines[1]["name"], "level_completed");
  // The value is stored with its type, so level 3 is compared as an object and not as a bare
  // number.
  EXPECT_EQ(lines[1]["parameters"]["level"], (nlohmann::json{{"type", "int64"}, {"value", 3}}));
}

}  // namespace
}  // namespace game
