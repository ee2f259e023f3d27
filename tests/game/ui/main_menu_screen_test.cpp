/*
 * Drives the main menu through its buttons and checks which screens are on afterwards. The level
 * list replaces the menu, the shop and skills screens open on top of it, and a free run leaves it
 * when a life is available. The last test moves the wall clock to follow the double-income button
 * through a whole period, relying on the menu to refresh the button each time it is shown.
 */
#include "game/ui/main_menu_screen.h"

#include "game/core/constants.h"
#include "menus_fixture.h"

namespace game {
namespace {

using menus_test::MenusTest;
using MainMenuScreenTest = MenusTest;

TEST_F(MainMenuScreenTest, StartButtonLeadsToTheMenuAndTheStartScreenIsGone) {
  ShowStartScreen();
  host.Step();
  Click("StartButton");
  EXPECT_TRUE(On(made.mainMenu));
  EXPECT_FALSE(On(made.startScreen));
}

TEST_F(MainMenuScreenTest, CampaignOpensTheLevelListInsteadOfTheMenu) {
  made.mainMenu->ShowMainMenu();
  host.Step();
  Click("CampaignButton");
  EXPECT_TRUE(On(made.levelSelection));
  EXPECT_FALSE(On(made.mainMenu));
  Click("BackButton");
  EXPECT_TRUE(On(made.mainMenu));
  EXPECT_FALSE(On(made.levelSelection));
}

TEST_F(MainMenuScreenTest, ShopAndSkillsOpenOverTheMenu) {
  made.mainMenu->ShowMainMenu();
  host.Step();
  // Invoking the event runs the handler without looking the button up on the canvas, so the shop
  // opened here has no say in whether the skills press below arrives.
  made.mainMenu->_shopButton->onClick.Invoke();
  EXPECT_TRUE(On(made.shop));
  EXPECT_EQ(made.shop->_currentShopType, ShopType::Misc);
  made.mainMenu->_skillsButton->onClick.Invoke();
  EXPECT_TRUE(On(made.skills));
  // Both screens are overlays: the menu's own object stays active beneath them.
  EXPECT_TRUE(On(made.mainMenu));
}

TEST_F(MainMenuScreenTest, FreeRunWithNoLifeOpensTheNoLivesWindowAndStaysOnTheMenu) {
  SpendAllLives();
  made.mainMenu->ShowMainMenu();
  host.Step();
  Click("FreeRunButton");
  EXPECT_TRUE(made.noLivesWindow->IsOpen());
  EXPECT_TRUE(On(made.mainMenu));
}

TEST_F(MainMenuScreenTest, FreeRunWithALifeLeavesTheMenu) {
  made.mainMenu->ShowMainMenu();
  host.Step();
  Click("FreeRunButton");
  EXPECT_FALSE(made.noLivesWindow->IsOpen());
  EXPECT_FALSE(On(made.mainMenu));
}

TEST_F(MainMenuScreenTest, DoubleIncomeButtonFollowsTheDoubledIncomePeriod) {
  made.mainMenu->ShowMainMenu();
  EXPECT_TRUE(On(made.mainMenu->_doubleArtifactsIncomeButton.Get()));
  // The advert's closing callback grants the income and hides the button at once.
  made.mainMenu->OnAdWatched();
  EXPECT_TRUE(player().HasDoubledArtifactsIncome());
  EXPECT_FALSE(On(made.mainMenu->_doubleArtifactsIncomeButton.Get()));
  // Every return to the menu refreshes it: hidden while running, back once the period is over.
  made.mainMenu->TurnOffScreen();
  made.levelSelection->ShowLevelSelectionScreen();
  made.levelSelection->BackToMainMenu();
  EXPECT_FALSE(On(made.mainMenu->_doubleArtifactsIncomeButton.Get()));
  // The period began at the fixture's fixed moment, so this sets the clock one second past its
  // end.
  engine::WallClock::Set(
      menus_test::FixedMoment().AddSeconds(Constants::DOUBLED_ARTIFACTS_INCOME_DURATION_IN_MINUTES * 60.0 + 1), 0);
  // Turned off first so that the next call is a real return to the menu, which is what brings the
  // button back.
  made.mainMenu->TurnOffScreen();
  made.mainMenu->ShowMainMenu();
  EXPECT_TRUE(On(made.mainMenu->_doubleArtifactsIncomeButton.Get()));
}

}  // namespace
}  // namespace game
