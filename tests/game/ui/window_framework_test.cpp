/*
 * Tests how popups and screens open, fade, queue and close, using the interface the game itself
 * builds. A popup counts as open from the moment it is shown, but as visible only when its fade
 * has finished, so the tests advance time between calls to land before, inside or after a fade.
 * Messages posted to an open popup wait in a queue, and closing shows the next one instead of
 * hiding the window. Singletons are reset around each test because the interface registers itself
 * in them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/test_host.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/level/sprites_loader_manager.h"
#include "game/ui/interface_setup.h"
#include "game/ui/popup_window.h"
#include "game/ui/shop_screen.h"
#include "game/ui/test_ui.h"
#include "support/singletons.h"

namespace game {
namespace {

class WindowFrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::ResetSingletons();
    host.scene.screen = {1920, 1080};
    made = BuildGameInterface(host.scene);
    // The popups canvas wakes its popups for one frame, then hides them.
    host.Steps(3);
  }
  void TearDown() override { testing_support::ResetSingletons(); }
  float Alpha(OKPopupWindow* popup) { return popup->canvasGroup()->alpha; }

  engine::TestHost host;
  GameInterface made;
};

TEST_F(WindowFrameworkTest, PopupsAreWokenOnceAndLeftHidden) {
  EXPECT_FALSE(made.okPopup->gameObject().activeSelf());
  EXPECT_FALSE(made.yesNoPopup->gameObject().activeSelf());
  ASSERT_NE(made.okPopup->canvasGroup(), nullptr);
  // Hidden means inactive, transparent and deaf to input, so the first showing starts its fade
  // from zero.
  EXPECT_EQ(Alpha(made.okPopup), 0);
  EXPECT_FALSE(made.okPopup->canvasGroup()->interactable);
}

TEST_F(WindowFrameworkTest, FadeKeepsItsSpeedUnderAnyTimeScale) {
  // A scale of 0 is a paused game, in which popups still have to fade.
  for (float scale : {1.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(scale);
    host.scene.time.timeScale = scale;
    made.okPopup->ShowPopup(Message("Title", "Body"));
    host.Step();  // the one-frame delay
    host.RunFor(0.25f);
    // The fade lasts half a second, so progress is 0.25 / 0.5 = 0.5 and the curve gives 1 - 0.5 *
    // 0.5 = 0.75. The tolerance absorbs the frame steps.
    EXPECT_NEAR(Alpha(made.okPopup), 0.75f, 0.08f);  // OutQuad at half time
    EXPECT_TRUE(made.okPopup->IsOpen());
    EXPECT_FALSE(made.okPopup->IsVisible());
    host.RunFor(0.3f);
    EXPECT_TRUE(made.okPopup->IsVisible());
    made.okPopup->CloseWindow();
    host.RunFor(0.55f);
    EXPECT_FALSE(made.okPopup->gameObject().activeSelf());
  }
}

TEST_F(WindowFrameworkTest, CloseDuringFadeInFadesOutFromWhereItWas) {
  int closed = 0;
  made.okPopup->ShowWindow();
  host.Step();
  // A fifth of the fade: 1 - 0.8 * 0.8 = 0.36, well between the two bounds asserted below.
  host.RunFor(0.1f);
  float reached = Alpha(made.okPopup);
  ASSERT_GT(reached, 0.1f);
  ASSERT_LT(reached, 1.0f);
  made.okPopup->CloseWindow([&] { ++closed; });
  // Closing takes effect at once for state and input, though the window is still fading on screen.
  EXPECT_FALSE(made.okPopup->IsOpen());
  EXPECT_FALSE(made.okPopup->canvasGroup()->interactable);
  host.Step();
  // One frame later the alpha is just below the value reached, not dropping from full.
  EXPECT_LT(Alpha(made.okPopup), reached);
  // Shown again while closing: the close action of the interrupted close never runs.
  made.okPopup->ShowWindow();
  // Longer than a whole fade, so an action left over from the interrupted close would have run by
  // now.
  host.RunFor(1.0f);
  EXPECT_TRUE(made.okPopup->IsVisible());
  EXPECT_TRUE(made.okPopup->gameObject().activeSelf());
  EXPECT_EQ(closed, 0);
  made.okPopup->CloseWindow([&] { ++closed; });
  host.RunFor(0.6f);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(made.okPopup->gameObject().activeSelf());
}

TEST_F(WindowFrameworkTest, ShowingAnOpenWindowOrClosingAClosedOneDoesNothing) {
  int closed = 0;
  made.okPopup->CloseWindow([&] { ++closed; });
  host.RunFor(0.6f);
  // There was no close to finish, so the action passed in is dropped, not called.
  EXPECT_EQ(closed, 0);
  made.okPopup->ShowWindow();
  host.RunFor(0.3f);
  float alpha = Alpha(made.okPopup);
  made.okPopup->ShowWindow();
  host.Step();
  // A second show must not restart the fade, which would throw the alpha back towards zero.
  EXPECT_GE(Alpha(made.okPopup), alpha);
}

TEST_F(WindowFrameworkTest, QueuedMessagesShowInPostingOrderOnePerClose) {
  std::vector<std::string> titles;
  auto& title = *made.okPopup->_popupTitleText;
  // The first message is shown directly; the other two are posted while the popup is open and
  // wait.
  for (const char* t : {"First", "Second", "Third"}) made.okPopup->ShowPopup(Message(t, "Body"));
  titles.push_back(title.text);
  for (int i = 0; i < 2; ++i) {
    host.RunFor(0.6f);
    made.okPopup->ConfirmAndCloseWindow();
    // While a message waits, confirming swaps in the next text at once and the popup stays open.
    EXPECT_TRUE(made.okPopup->IsOpen());
    titles.push_back(title.text);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"First", "Second", "Third"}));
  // The queue is empty now, so this confirm really closes the window.
  made.okPopup->ConfirmAndCloseWindow();
  host.RunFor(0.6f);
  EXPECT_FALSE(made.okPopup->gameObject().activeSelf());
}

TEST_F(WindowFrameworkTest, ConfirmActionThatPostsAMessageShowsItOnClose) {
  int confirmed = 0;
  made.okPopup->ShowPopup(Message("Buy?", "Body", "Yes", [&] {
    ++confirmed;
    // Posted while the first message is still open, so it is queued, and the close that follows
    // the confirm picks it up.
    made.okPopup->ShowPopup(Message("Thanks", "Body"));
  }));
  host.RunFor(0.6f);
  host.scene.Service<engine::UiSystem>().Click("ConfirmButton");
  host.Step();
  EXPECT_EQ(confirmed, 1);
  EXPECT_TRUE(made.okPopup->IsOpen());
  EXPECT_EQ(made.okPopup->_popupTitleText->text, "Thanks");
  // The label is rewritten for each message: "Yes" belonged to the first, and one without its own
  // label gets "OK".
  EXPECT_EQ(made.okPopup->_confirmButton->_text->text, "OK");
  // The new message has no action of its own: confirming it does not repeat the first one.
  host.RunFor(0.6f);
  made.okPopup->ConfirmAndCloseWindow();
  EXPECT_EQ(confirmed, 1);
}

TEST_F(WindowFrameworkTest, ClickBesideAPopupConfirmsOnlyTheOkPopup) {
  struct Case {
    bool yesNo;
    int confirms, declines;
  };
  // A tap on the backdrop counts as a confirm where there is a single answer. With two answers it
  // picks neither and just closes, so both counters stay at zero.
  for (Case c : {Case{false, 1, 0}, Case{true, 0, 0}}) {
    SCOPED_TRACE(c.yesNo);
    int confirms = 0, declines = 0;
    Message message(
        "Title", "Body", "OK", [&] { ++confirms; }, "Cancel", [&] { ++declines; });
    if (c.yesNo)
      made.yesNoPopup->ShowPopup(message);
    else
      made.okPopup->ShowPopup(message);
    host.RunFor(0.6f);
    // The backdrop's top-left corner, away from the window.
    host.scene.Service<engine::UiSystem>().Tap({40, 40});
    host.Step();
    EXPECT_EQ(confirms, c.confirms);
    EXPECT_EQ(declines, c.declines);
    EXPECT_FALSE(c.yesNo ? made.yesNoPopup->IsOpen() : made.okPopup->IsOpen());
    // Lets the fade-out finish before the next case begins.
    host.RunFor(0.6f);
  }
}

TEST_F(WindowFrameworkTest, DeclineButtonRunsTheDeclineAction) {
  int confirms = 0, declines = 0;
  made.yesNoPopup->ShowPopup(Message(
      "Title", "Body", "Yes", [&] { ++confirms; }, "No", [&] { ++declines; }));
  host.RunFor(0.6f);
  EXPECT_EQ(made.yesNoPopup->_declineButton->_text->text, "No");
  host.scene.Service<engine::UiSystem>().Click("DeclineButton");
  host.Step();
  EXPECT_EQ(confirms, 0);
  EXPECT_EQ(declines, 1);
}

TEST_F(WindowFrameworkTest, ScreenRaisesItsEventsOnlyOnChange) {
  auto* shop = ShopScreen::Instance();
  int opened = 0, closed = 0;
  shop->OnScreenOpened.Add([&] { ++opened; });
  shop->OnScreenClosed.Add([&] { ++closed; });
  shop->TurnOnScreen();
  // The repeated calls find the screen already in the requested state and must not raise the event
  // a second time.
  shop->TurnOnScreen();
  shop->TurnOffScreen();
  shop->TurnOffScreen();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace game
