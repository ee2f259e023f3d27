/*
 * Drives the boost window by clicking its buttons by name and checks the gems, the look of the
 * tiles and the boost handed to the profile. A test sets the gem balance, opens the window, taps
 * tiles and reads their state a frame later. Selecting a tile spends its price at once, while the
 * profile learns of the boost only when Continue is pressed, which also runs the callback counted
 * in continued.
 */
#include "game/ui/boosts_window.h"

#include <gtest/gtest.h>

#include "end_windows_fixture.h"
#include "engine/scene/game_object.h"

namespace game {
namespace {

struct BoostsWindowTest : end_windows_test::EndWindowsTest {
  BoostsWindow& Window() { return *BoostsWindow::Instance(); }
  BoostUI& Tile(BoostType type) {
    // Finds the tile by its boost type, not by position. An absent type throws, which fails the
    // test at once.
    for (auto& tile : Window()._boostsUI)
      if (tile->_boostType == type) return *tile;
    throw std::logic_error("no tile");
  }
  float Alpha(BoostType type) { return Tile(type).canvasGroup()->alpha; }
  // The price is judged by the text's parent object, since that is what gets switched off on a
  // selected tile.
  bool PriceShown(BoostType type) { return Tile(type)._activationCostText->gameObject().parent()->activeSelf(); }
  /// Opens the window as a game start does and waits for its fade-in.
  void Open() {
    // Clears the profile's boost before the window opens, so one left from earlier cannot pass for
    // this window's choice.
    profile->Player().DeactivateBoost();
    Window().ShowBoostWindow([this] { ++continued; });
    host.RunFor(0.7f);
  }
  int continued = 0;
};

using B = BoostType;

TEST_F(BoostsWindowTest, TilesOpenUnselectedWithTheirNamesAndPrices) {
  SetGems(20);
  Open();
  ASSERT_TRUE(Window().IsVisible());
  ASSERT_EQ(Window()._boostsUI.size(), 3u);
  EXPECT_EQ(Tile(B::SlowMotion)._nameText->text, "Slow Motion");
  EXPECT_EQ(Tile(B::BouncyPlatform)._activationCostText->text, "5<sprite name=\"Gems\">");
  EXPECT_NE(Tile(B::ExtraRopes)._icon->sprite, nullptr);
  for (B type : {B::BouncyPlatform, B::ExtraRopes, B::SlowMotion}) {
    EXPECT_FALSE(Tile(type).IsSelected());
    EXPECT_EQ(Alpha(type), 1.0f);
    EXPECT_TRUE(PriceShown(type));
  }
}

TEST_F(BoostsWindowTest, FourGemsLeaveEveryTileAtHalfAlphaAndDeaf) {
  SetGems(4);
  Open();
  for (B type : {B::BouncyPlatform, B::ExtraRopes, B::SlowMotion}) EXPECT_EQ(Alpha(type), 0.5f);
  // The locked tile still catches the tap, so nothing beneath gets it either.
  Click("BoostUI1");
  host.Step();
  EXPECT_EQ(Gems(), 4);
  EXPECT_FALSE(Tile(B::BouncyPlatform).IsSelected());
}

TEST_F(BoostsWindowTest, SevenGemsBuyOneBoostAndDisableTheOthers) {
  SetGems(7);
  Open();
  Click("BoostUI3");
  host.Step();
  // 7 - 5 = 2 gems remain, too few for a second boost at 5, so the other tiles dim while the
  // bought one keeps full alpha.
  EXPECT_EQ(Gems(), 2);
  EXPECT_TRUE(Tile(B::SlowMotion).IsSelected());
  EXPECT_EQ(Window().ActiveBoostType(), B::SlowMotion);
  EXPECT_EQ(Alpha(B::SlowMotion), 1.0f);
  EXPECT_FALSE(PriceShown(B::SlowMotion));
  EXPECT_EQ(Tile(B::SlowMotion).boostFrame()->sprite, Tile(B::SlowMotion)._boostSelectedFrame);
  EXPECT_EQ(Alpha(B::BouncyPlatform), 0.5f);
  EXPECT_TRUE(PriceShown(B::BouncyPlatform));
  // Tapped again it is deselected; the price stays spent and the others stay out of reach.
  Click("BoostUI3");
  host.Step();
  EXPECT_EQ(Gems(), 2);
  EXPECT_FALSE(Tile(B::SlowMotion).IsSelected());
  EXPECT_EQ(Window().ActiveBoostType(), B::None);
  // Deselected with 2 gems left, the tile cannot be bought again and dims like the others.
  EXPECT_EQ(Alpha(B::SlowMotion), 0.5f);
}

TEST_F(BoostsWindowTest, SwitchingPaysTwiceAndContinueHandsTheLastToTheProfile) {
  SetGems(12);
  Open();
  Click("BoostUI1");
  Click("BoostUI3");
  host.Step();
  // 12 - 5 - 5 = 2: switching pays for the second boost in full and gives nothing back for the
  // first.
  EXPECT_EQ(Gems(), 2);
  EXPECT_FALSE(Tile(B::BouncyPlatform).IsSelected());
  EXPECT_TRUE(Tile(B::SlowMotion).IsSelected());
  EXPECT_EQ(continued, 0);
  Click("ContinueButton");
  EXPECT_EQ(profile->Player().ActiveBoost(), B::SlowMotion);
  EXPECT_EQ(continued, 1);
  // IsOpen turns false with the click itself; the object's active state is checked only after time
  // for the closing to finish.
  EXPECT_FALSE(Window().IsOpen());
  host.RunFor(0.6f);
  EXPECT_FALSE(Window().gameObject().activeSelf());
}

TEST_F(BoostsWindowTest, ContinueWithNothingSelectedStillStartsTheGame) {
  SetGems(50);
  profile->ActivateBoost(B::BouncyPlatform);
  Open();  // the game start has cleared it
  Click("ContinueButton");
  EXPECT_EQ(profile->Player().ActiveBoost(), B::None);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(Gems(), 50);
}

TEST_F(BoostsWindowTest, ExtraRopesNeedACampaignLevelWithARopeLimit) {
  SetGems(100);
  for (GameMode mode : {GameMode::FreeRun, GameMode::Campaign}) {
    SCOPED_TRACE(Enums::GetEnumName(mode));
    // Drops any manager from the previous pass, so that the one created next becomes the instance.
    GameManager::ResetInstance();
    Manager(mode);  // no level loaded: no rope limit
    Open();
    EXPECT_EQ(Alpha(B::ExtraRopes), 0.5f);
    EXPECT_EQ(Alpha(B::SlowMotion), 1.0f);
    Click("BoostUI2");
    // With 100 gems the price is no obstacle, so the dimmed tile is due to the rope rule, and the
    // tap must spend nothing.
    EXPECT_EQ(Gems(), 100);
    Click("ContinueButton");
    // Lets the window finish closing before the next pass opens it again.
    host.RunFor(0.6f);
  }
}

TEST_F(BoostsWindowTest, AutoConfirmStartsAtOnceWithNoBoost) {
  Window().autoConfirm = true;
  profile->Player().DeactivateBoost();
  Window().ShowBoostWindow([this] { ++continued; });
  // No frame runs before this check: with autoConfirm set, the callback fires inside
  // ShowBoostWindow.
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(profile->Player().ActiveBoost(), B::None);
  EXPECT_FALSE(Window().IsOpen());
}

TEST_F(BoostsWindowTest, AGameStartEndsALeftoverSlowMotion) {
  host.scene.time.timeScale = 0.5f;
  Open();
  EXPECT_EQ(host.scene.time.timeScale, 1.0f);
}

}  // namespace
}  // namespace game
