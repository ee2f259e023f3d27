/*
 * Checks the canvas scaling rule, the frame-rate label and the test panel on hosts without a real
 * window. Each test builds its objects in a host's scene, then reads the component's fields or
 * text. The test panel's currency and life buttons are followed through to the profile, so that
 * test needs a profile in place before the interface is built.
 */
#include <gtest/gtest.h>

#include "engine/host/test_host.h"
#include "engine/ui/canvas.h"
#include "game/level/sprites_loader_manager.h"
#include "game/ui/canvas_scaler_ratio_setup.h"
#include "game/ui/fps_display.h"
#include "game/ui/interface_setup.h"
#include "game/ui/popup_window.h"
#include "game/ui/profile_link.h"
#include "game/ui/test_ui.h"
#include "support/own_profile.h"
#include "support/singletons.h"

namespace game {
namespace {

TEST(CanvasScalerRatioSetupTest, WideScreensFollowTheHeightOthersTheWidth) {
  struct Case {
    int width, height;
    // 2340x1080 is about 2.17 wide to 1 high and follows the height (1). 16:9, about 1.78, and 4:3
    // follow the width (0), so the switch lies above 16:9.
    float match;
  } cases[] = {{2340, 1080, 1}, {2048, 1536, 0}, {1920, 1080, 0}};
  for (auto c : cases) {
    engine::TestHost host;
    host.scene.screen = {c.width, c.height};
    auto* canvas = host.scene.CreateObject("Canvas");
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<CanvasScalerRatioSetup>();
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.width << "x" << c.height;
  }
}

TEST(FPSDisplayTest, SettlesOnTheFrameRateAtSixtyFramesASecond) {
  engine::TestHost host;
  host.scene.screen = {1920, 1080};
  host.scene.CreateObject("FPSDisplay")->AddComponent<FPSDisplay>();
  // Slow motion must not change the reading.
  host.scene.time.timeScale = 0.5f;
  // One frame is 1/60 s, or 16.7 ms; 200 of them give the reading time to settle.
  host.Steps(200);
  EXPECT_EQ(FPSDisplay::Instance()->Text(), "16.7 ms (60 fps)");
  EXPECT_EQ(FPSDisplay::FontSizeFor(1080), 21);
}

class TestUITest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::ResetSingletons(); }
  void TearDown() override { SetUp(); }
  engine::TestHost host;
};

TEST_F(TestUITest, HiddenUnlessAskedAndTogglesItsPanel) {
  auto hidden = BuildGameInterface(host.scene, false, false);
  EXPECT_FALSE(hidden.testUI->gameObject().activeSelf());
  // The first scene is still alive, so its instance is dropped before a second interface is built
  // in another scene.
  TestUI::ResetInstance();
  engine::TestHost other;
  testing_support::OwnProfile profile;
  profile.Make(other.scene, 0, 0, 5);
  auto made = BuildGameInterface(other.scene, false, true);
  TestUI& test = *made.testUI;
  EXPECT_TRUE(test.gameObject().activeSelf());
  EXPECT_FALSE(test._testPanel->activeSelf());
  test.ChangeVisibiliyStatus();
  EXPECT_TRUE(test._testPanel->activeSelf());
  // The label names what the next press will do, so it reads OFF while the panel is open.
  EXPECT_EQ(test._switchBtnTxt->text, "TestPanel OFF");
  test.ChangeVisibiliyStatus();
  EXPECT_FALSE(test._testPanel->activeSelf());
  EXPECT_EQ(test._switchBtnTxt->text, "TestPanel ON");
  test.AddGems(100);
  test.AddArtifacts(1000);
  test.AddLife();
  EXPECT_EQ(ProfileLink::CurrencyAmount(CurrencyType::Gems), 100);
  EXPECT_EQ(ProfileLink::CurrencyAmount(CurrencyType::Artifacts), 1000);
  // The profile was made with five lives, and AddLife adds one.
  EXPECT_EQ(ProfileLink::Lives(), 6);
}

}  // namespace
}  // namespace game
