/*
 * Checks the full-screen advert in a headless scene, both driven directly and reached through the
 * demo ad network, and the reading of that network's settings from environment variables. The
 * screen tests share a scene whose one game button fills the canvas, so a click on it tells
 * whether the advert is in the way. Showing an advert takes effect for clicks after a host step,
 * so the tests step between showing and clicking. Network callbacks need both a wait for the
 * network to go idle and a further frame.
 */
#include "engine/ads/advertisement_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ads/ads_service.h"
#include "engine/ads/demo_ad_network.h"
#include "engine/ads/demo_ad_settings.h"
#include "engine/host/test_host.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "support/log_guard.h"

namespace engine {
namespace {

struct AdScene {
  TestHost host;
  // Bound to the host's scene, so it must stay declared after the host, as members are initialised
  // in declaration order.
  Scene& scene = host.scene;
  int gameClicks = 0;

  AdScene() {
    scene.screen = {1920, 1080};
    // A game button under the advert, to see that the advert covers it.
    auto* canvas = scene.CreateObject("GameCanvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 100;
    canvas->AddComponent<CanvasScaler>();
    auto* play = scene.CreateObject("PlayButton", canvas);
    play->AddComponent<RectTransform>()->Stretch();
    play->AddComponent<Image>();
    // The handler keeps a pointer to this object, so an AdScene must stay where it was built and
    // not be copied or moved.
    play->AddComponent<Button>()->onClick.Add([this] { ++gameClicks; });
  }
  UiSystem& ui() { return scene.Service<UiSystem>(); }
};

TEST(AdvertisementScreenTest, CoversTheGameAndClosesOnlyAfterTheCloseDelay) {
  AdScene s;
  auto* screen = AdvertisementScreen::Create(s.scene, 3);
  EXPECT_EQ(s.ui().FindShown("CloseAdButton"), nullptr) << "hidden until an advert is shown";
  EXPECT_TRUE(s.ui().Click("PlayButton"));
  EXPECT_EQ(s.gameClicks, 1);

  int closed = 0;
  screen->Show([&] { ++closed; });
  s.host.Step();
  ASSERT_NE(s.ui().FindShown("AdvertisementLabel"), nullptr);
  EXPECT_EQ(s.ui().FindShown("AdvertisementLabel")->GetComponent<Label>()->text, "Advertisement");
  // A covered button makes the click throw, while a button that is shown but not yet closable just
  // returns false.
  EXPECT_THROW(s.ui().Click("PlayButton"), std::runtime_error) << "the advert lies over the game";
  EXPECT_FALSE(s.ui().Click("CloseAdButton")) << "not yet closable";

  // Real time counts, not game time.
  s.scene.time.timeScale = 0;
  // With the delay at 3 seconds, 2.9 falls just short and the next 0.2 brings it to about 3.1,
  // past the limit, though game time stands still.
  s.host.RunFor(2.9f);
  EXPECT_FALSE(s.ui().Click("CloseAdButton"));
  s.host.RunFor(0.2f);
  EXPECT_TRUE(s.ui().Click("CloseAdButton"));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(screen->isShown());
  EXPECT_TRUE(s.ui().Click("PlayButton"));
}

TEST(AdvertisementScreenTest, OneCloseAnswersEveryShowAndAShowAfterwardsWaitsAgain) {
  AdScene s;
  auto* screen = AdvertisementScreen::FindOrCreate(s.scene, 0);
  EXPECT_EQ(AdvertisementScreen::FindOrCreate(s.scene, 0), screen) << "one screen per scene";
  int first = 0, second = 0;
  screen->Show([&] { ++first; });
  // A second show while the first is still up must not drop the first callback: the single close
  // runs both.
  screen->Show([&] { ++second; });
  s.host.Step();
  EXPECT_TRUE(s.ui().Click("CloseAdButton"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  screen->closeDelaySeconds = 1;
  screen->Show([&] { ++first; });
  s.host.Step();
  EXPECT_FALSE(s.ui().Click("CloseAdButton")) << "the delay starts over with each advert";
}

TEST(AdsServiceTest, DemoAdvertsGoUpOnTheScreenAndCloseThroughTheFrameLoop) {
  AdScene s;
  DemoAdSettings settings;
  // No load delay and a fill rate of 1 leave neither waiting nor chance in whether the advert
  // loads.
  settings.loadDelaySeconds = 0;
  settings.fillRate = 1;
  settings.closeDelaySeconds = 0;
  auto& service = s.scene.Service<AdsService>();
  service.UseDemoNetwork(settings);
  auto network = std::dynamic_pointer_cast<DemoAdNetwork>(service.network());
  ASSERT_TRUE(network);

  auto ad = network->CreateRewardedAd("unit");
  int closes = 0;
  // The close handler only queues the count, so going idle is not enough to raise it; the queue is
  // run by the host's next step.
  ad->OnAdClosed.Add([&] { network->RunOnMainThread([&] { ++closes; }); });
  ad->LoadAd({});
  ASSERT_TRUE(network->WaitUntilIdle());
  ad->Show();
  s.host.Step();
  ASSERT_NE(s.ui().FindShown("CloseAdButton"), nullptr);
  EXPECT_TRUE(s.ui().Click("CloseAdButton"));
  ASSERT_TRUE(network->WaitUntilIdle());
  EXPECT_EQ(closes, 0) << "handed to the main thread, run by the next frame";
  s.host.Step();
  EXPECT_EQ(closes, 1);
}

TEST(DemoAdSettingsTest, ReadsTheEnvironmentClampingOrIgnoringBadValues) {
  testing_support::LogGuard logs;
  logs.Expect("is not a number");
  struct Case {
    const char* delay;
    const char* fill;
    const char* close;
    // Out-of-range numbers are clamped: a fill of 1.5 becomes 1, a delay of -3 becomes 0 and a
    // close delay of 1e9 becomes 3600. Text such as "soon", "2x" or "nan" falls back to the
    // default.
    float expectDelay, expectFill, expectClose;
  } cases[] = {
      {nullptr, nullptr, nullptr, 1.0f, 0.9f, 5.0f},
      {"0", "1", "0", 0, 1, 0},
      {"0.25", "0", "2", 0.25f, 0, 2},
      {"-3", "1.5", "-1", 0, 1, 0},
      {"soon", "", "nan", 1.0f, 0.9f, 5.0f},
      {"2x", "-0.5", "1e9", 1.0f, 0, 3600},
  };
  auto set = [](const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  };
  for (const auto& c : cases) {
    // A null value is traced as "-", since a std::string must not be built from a null pointer.
    SCOPED_TRACE(std::string(c.delay ? c.delay : "-") + " " + (c.fill ? c.fill : "-") + " " +
                 (c.close ? c.close : "-"));
    set("SKYHOOK_ADS_DELAY", c.delay);
    set("SKYHOOK_ADS_FILL", c.fill);
    set("SKYHOOK_ADS_CLOSE_DELAY", c.close);
    DemoAdSettings settings = DemoAdSettings::FromEnvironment();
    EXPECT_FLOAT_EQ(settings.loadDelaySeconds, c.expectDelay);
    EXPECT_FLOAT_EQ(settings.fillRate, c.expectFill);
    EXPECT_FLOAT_EQ(settings.closeDelaySeconds, c.expectClose);
  }
  // The environment belongs to the whole process, so the last row's values would otherwise reach
  // later tests.
  unsetenv("SKYHOOK_ADS_DELAY");
  unsetenv("SKYHOOK_ADS_FILL");
  unsetenv("SKYHOOK_ADS_CLOSE_DELAY");
}

}  // namespace
}  // namespace engine
