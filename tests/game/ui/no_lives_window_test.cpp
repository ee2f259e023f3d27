/*
 * Checks when the no-lives window stays open, closes itself and hands over to the shop. Lives are
 * spent first where the window has to stay, because with no life pending it closes in its first
 * frame. Time moves by setting the wall clock and then stepping the host, which lets the window
 * notice the change.
 */
#include "game/ui/no_lives_window.h"

#include "game/core/numeric_extensions.h"
#include "menus_fixture.h"

namespace game {
namespace {

using menus_test::MenusTest;
using NoLivesWindowTest = MenusTest;

TEST_F(NoLivesWindowTest, CountsDownAndClosesItselfWhenALifeIsBack) {
  SpendAllLives();
  made.noLivesWindow->ShowWindow();
  host.Step();
  unsigned int wait = player().GetTimeToRegenerateLife();
  ASSERT_GT(wait, 60u);
  EXPECT_TRUE(made.noLivesWindow->IsOpen());
  EXPECT_EQ(made.noLivesWindow->_livesTimerText->text, NumericExtensions::ConvertToTimeStringAuto(wait));
  // One second short keeps the window open and the exact second closes it: with a wait of 300 it
  // is open at 299 and closed at 300.
  engine::WallClock::Set(menus_test::FixedMoment().AddSeconds(wait - 1), 0);
  host.Step();
  EXPECT_TRUE(made.noLivesWindow->IsOpen());
  engine::WallClock::Set(menus_test::FixedMoment().AddSeconds(wait), 0);
  host.Step();
  EXPECT_FALSE(made.noLivesWindow->IsOpen());
  EXPECT_EQ(made.noLivesWindow->_livesTimerText->text, "00:00");
}

TEST_F(NoLivesWindowTest, OpensOverTheOtherScreensOfItsCanvas) {
  SpendAllLives();
  // Starting at the front of the list proves that ShowWindow itself moves the window to the end.
  made.noLivesWindow->gameObject().SetAsFirstSibling();
  made.noLivesWindow->ShowWindow();
  const auto& siblings = made.noLivesWindow->gameObject().parent()->children();
  EXPECT_EQ(siblings.back(), &made.noLivesWindow->gameObject());
}

TEST_F(NoLivesWindowTest, OpenedWithNothingPendingClosesInItsFirstFrame) {
  made.noLivesWindow->ShowWindow();
  host.Step();
  EXPECT_FALSE(made.noLivesWindow->IsOpen());
}

TEST_F(NoLivesWindowTest, GetMoreLivesLeadsToTheShopsMiscTab) {
  SpendAllLives();
  made.noLivesWindow->ShowWindow();
  host.RunFor(0.6f);
  Click("GetMoreLivesButton");
  EXPECT_FALSE(made.noLivesWindow->IsOpen());
  EXPECT_TRUE(On(made.shop));
  EXPECT_EQ(made.shop->_currentShopType, ShopType::Misc);
}

}  // namespace
}  // namespace game
