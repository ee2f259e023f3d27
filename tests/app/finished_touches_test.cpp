// Small things a player notices in the real scene, through real presses and keys: a skill card's pips,
// a switched-off sound that looks off, the advert's close button counting down, the doubled income's
// time on the menu, a record with its first level locked, a faster regeneration switched on while
// waiting, and the keys on the start screen, the boosts window, the main menu and a question.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/game_setup.h"
#include "engine/ads/advertisement_screen.h"
#include "engine/host/test_host.h"
#include "engine/store/secure_store.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/core/constants.h"
#include "game/gameplay/game_manager.h"
#include "game/profile/player_manager.h"
#include "game/profile/store_settings.h"
#include "game/ui/main_menu_screen.h"
#include "game/ui/popup_window.h"
#include "game/ui/settings_screen.h"
#include "game/ui/skill_ui.h"
#include "game/ui/skills_screen.h"
#include "support/menu_game.h"
#include "support/real_scene_test.h"

namespace {

using game::SkillType;

struct Game : testing_support::MenuGame {
  game::YesNoPopupWindow& Popup() { return *game::YesNoPopupWindow::Instance(); }
};

class FinishedTouches : public testing_support::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    AdvertsAtOnce();
  }
};

struct PipCase {
  SkillType skill;
  int level, pips;
};

TEST_F(FinishedTouches, ASkillCardShowsAPipPerLevelItHasLitUpToItsLevel) {
  Game g;
  const PipCase cases[] = {{SkillType::RopeLength, 2, 5}, {SkillType::FirstJumpForce, 2, 3}, {SkillType::Cape, 1, 1}};
  for (const auto& c : cases)
    for (int i = 0; i < c.level; ++i) g.Profile().UpgradeSkill(c.skill);
  g.Tap("StartButton");
  g.Tap("SkillsButton");
  const auto& cards = game::SkillsScreen::Instance()->skillsUI();
  for (const auto& c : cases) {
    game::SkillUI* card = nullptr;
    for (const auto& entry : cards)
      if (entry && entry->gameObject().activeSelf() && entry->currentSkill()->SkillType() == c.skill)
        card = entry.Get();
    ASSERT_NE(card, nullptr) << int(c.skill);
    int shown = 0, lit = 0;
    for (const auto& pip : card->_levelPips) {
      if (!pip->gameObject().activeInHierarchy()) continue;
      ++shown;
      lit += pip->sprite && pip->sprite->name == "PipOn";
    }
    EXPECT_EQ(shown, c.pips) << "skill " << int(c.skill);
    EXPECT_EQ(lit, c.level) << "skill " << int(c.skill);
  }
}

TEST_F(FinishedTouches, SoundSwitchedOffLooksOffAndSwitchedOnComesBackAsItWas) {
  Game g;
  g.Tap("StartButton");
  g.Tap("SettingsButton");
  auto& settings = *game::SettingsScreen::Instance();
  auto* toggle = settings._soundToggleButton->gameObject().GetComponent<engine::Image>();
  float volume = settings._soundVolumeBar->value();
  ASSERT_GT(volume, 0);
  ASSERT_EQ(toggle->sprite->name, "ButtonBlue");
  g.Tap("SoundToggleButton");
  EXPECT_EQ(g.Text("SoundToggleButton"), "OFF");
  EXPECT_EQ(toggle->sprite->name, "ButtonGrey") << "the switch does not look off";
  EXPECT_EQ(settings._soundVolumeBar->value(), 0) << "the bar of a sound switched off is not empty";
  g.Tap("SoundToggleButton");
  EXPECT_EQ(toggle->sprite->name, "ButtonBlue");
  EXPECT_FLOAT_EQ(settings._soundVolumeBar->value(), volume);
}

TEST_F(FinishedTouches, TheAdvertsCloseButtonCountsDownAndTheMenuThenShowsTheDoubledIncomesTimeLeft) {
  ::setenv("SKYHOOK_ADS_CLOSE_DELAY", "3", 1);
  Game g;
  g.Tap("StartButton");
  // The stand-in network loads on a thread of its own: the offer takes a tap once its advert is in.
  engine::Button& offer = *game::MainMenuScreen::Instance()->_doubleArtifactsIncomeButton;
  for (int i = 0; i < 1000 && !offer.interactable; ++i) {
    g.host.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(offer.interactable) << "no advert came in 10 s";
  g.Tap("DoubleArtifactsIncomeButton");
  // 40 frames (0.67 s) after the tap.
  EXPECT_EQ(g.Text("CloseAdButton"), "Close (3)");
  g.host.Steps(60);
  EXPECT_EQ(g.Text("CloseAdButton"), "Close (2)");
  g.host.Steps(60);
  EXPECT_EQ(g.Text("CloseAdButton"), "Close (1)");
  g.host.Steps(60);
  EXPECT_EQ(g.Text("CloseAdButton"), "Close");
  g.Tap("CloseAdButton");
  ::setenv("SKYHOOK_ADS_CLOSE_DELAY", "0", 1);
  g.Tap("OKPopupWindow/ConfirmButton");
  EXPECT_FALSE(g.Shown("DoubleArtifactsIncomeButton"));
  ASSERT_TRUE(g.Shown("DoubleIncomeTimeLeft")) << "the menu does not say how long the doubled income runs";
  EXPECT_EQ(g.Text("DoubleIncomeTimeLeft"),
            game::MainMenuScreen::GetDoubleIncomeTimeLeftText(g.Profile().GetDoubledArtifactsIncomeTimeLeft()));
  unsigned int left = g.Profile().GetDoubledArtifactsIncomeTimeLeft();
  EXPECT_GT(left, 4u * 60);
  EXPECT_LE(left, 5u * 60);
}

TEST_F(FinishedTouches, ARecordWithTheFirstLevelLockedOpensItAgain) {
  { Game first; }
  gameplay_test::ResetSingletons();
  {
    engine::SecureStore store(game::StoreSettings::StorePath(), game::StoreSettings::Password(),
                              game::StoreSettings::Salt(), engine::SecureStore::Access::Exclusive);
    std::string record = store.GetString(game::Constants::SAVE_PLAYER_KEY);
    auto at = record.find("\"1\":1");
    ASSERT_NE(at, std::string::npos) << record;
    record.replace(at, 5, "\"1\":0");
    store.SetString(game::Constants::SAVE_PLAYER_KEY, record);
    store.Flush();
  }
  gameplay_test::ResetSingletons();
  logs.Expect("level 1 is locked: opened");
  Game g;
  EXPECT_EQ(g.Profile().GetLevelState(1), game::LevelState::Unlocked);
  g.Tap("StartButton");
  g.Tap("CampaignButton");
  EXPECT_TRUE(g.Shown("LevelUI0/LevelUIButton")) << "level 1 cannot be played";
}

TEST_F(FinishedTouches, SwitchingOnTheFasterRegenerationWhileWaitingBringsTheLifeNearerWithoutAWarning) {
  Game g;
  g.Profile().UpgradeSkill(SkillType::LivesRegenerationTime);
  g.Profile().DeactivateSkill(SkillType::LivesRegenerationTime);
  while (g.Profile().HasEnoughLives()) g.Profile().OnPlayerDied();
  g.host.Steps(2);
  unsigned int before = g.Profile().GetTimeToRegenerateLife();
  ASSERT_GT(before, 290u);
  g.Tap("StartButton");
  g.Tap("SkillsButton");
  // The one card, switched off: its OFF switch turns it on.
  g.Tap("DeactivateSkillButton");
  ASSERT_TRUE(g.Profile().Player().GetSkill(SkillType::LivesRegenerationTime)->IsActive());
  g.host.Steps(10);
  unsigned int after = g.Profile().GetTimeToRegenerateLife();
  // 20 s sooner at level 1, less the second or so the taps took.
  EXPECT_LE(after, before - 19);
  EXPECT_GE(after, before - 22);
  // Switched off again, the wait grows back by as much.
  g.Tap("ActivateSkillButton");
  EXPECT_GE(g.Profile().GetTimeToRegenerateLife(), after + 18);
}

TEST_F(FinishedTouches, EnterAndSpacePressPlayAndContinueAndEscapeOnTheMenuAsksToQuit) {
  Game g;
  g.Key(engine::Key::Enter);
  EXPECT_FALSE(g.Shown("StartScreen")) << "Enter did not press PLAY";
  EXPECT_TRUE(g.Shown("MainMenuScreen"));

  int quits = 0;
  game::MainMenuScreen::Instance()->onQuit = [&quits] { ++quits; };
  g.Key(engine::Key::Back);
  ASSERT_TRUE(g.Popup().IsOpen()) << "Escape on the main menu did not ask";
  EXPECT_EQ(g.Popup()._popupTitleText->text, game::MainMenuScreen::QUIT_TITLE_TEXT);
  g.Tap("YesNoPopupWindow/DeclineButton");
  EXPECT_FALSE(g.Popup().IsOpen());
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(g.Shown("MainMenuScreen"));
  g.Key(engine::Key::Back);
  g.Tap("YesNoPopupWindow/ConfirmButton");
  EXPECT_EQ(quits, 1);

  g.Tap("FreeRunButton");
  ASSERT_TRUE(g.Shown("BoostsWindow/ContinueButton"));
  g.Key(engine::Key::Space);
  EXPECT_TRUE(g.setup->world.gameManager->IsGameStarted) << "Space did not press Continue";
  EXPECT_FALSE(g.Shown("BoostsWindow"));
}

}  // namespace

// A question on the screen used to take no key but Escape: Enter and Space answer it yes, as its
// confirming button does, Escape no, also over a window whose own button those keys press.
TEST_F(FinishedTouches, EnterOrSpaceAnswersAQuestionYesAndEscapeNo) {
  struct Case {
    const char* what;
    std::function<void(Game&)> ask;
    engine::Key key;
    bool yes;
  };
  auto quit = [](Game& g) { g.Key(engine::Key::Back); };
  // A boost tile the player cannot pay, over the boosts window whose Continue Enter presses.
  auto shortOfGems = [](Game& g) {
    game::PlayerManager& profile = g.Profile();
    profile.SpendCurrency(game::CurrencyType::Gems,
                          profile.GetCurrencyType(game::CurrencyType::Gems)->GetCurrencyAmount());
    g.Tap("FreeRunButton");
    g.Tap("BoostUI1");
  };
  const Case cases[] = {
      {"Quit the game?, Enter", quit, engine::Key::Enter, true},
      {"Quit the game?, Space", quit, engine::Key::Space, true},
      {"Quit the game?, Escape", quit, engine::Key::Back, false},
      {"Not enough gems over the boosts window, Enter", shortOfGems, engine::Key::Enter, true},
      {"Not enough gems over the boosts window, Escape", shortOfGems, engine::Key::Back, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Game g;
    g.Tap("StartButton");
    int quits = 0;
    game::MainMenuScreen::Instance()->onQuit = [&quits] { ++quits; };
    c.ask(g);
    ASSERT_TRUE(g.Popup().IsOpen()) << "nothing was asked";
    bool quitting = g.Popup()._popupTitleText->text == game::MainMenuScreen::QUIT_TITLE_TEXT;
    g.Key(c.key);
    EXPECT_FALSE(g.Popup().IsOpen()) << "the key left the question open";
    EXPECT_FALSE(g.setup->world.gameManager->IsGameStarted) << "the key went to the window beneath";
    if (quitting) {
      EXPECT_EQ(quits, c.yes ? 1 : 0);
    } else {
      // Yes leads to the shop's gems; either way the boosts window waits beneath.
      EXPECT_EQ(g.Shown("ShopScreen"), c.yes);
      EXPECT_TRUE(g.Shown("BoostsWindow"));
    }
  }
  // A notice's one button is its yes.
  Fresh();
  Game g;
  g.Tap("StartButton");
  bool confirmed = false;
  game::OKPopupWindow& notice = *game::OKPopupWindow::Instance();
  notice.ShowPopup(game::Message("Notice", "Read me.", "OK", [&confirmed] { confirmed = true; }));
  g.host.Steps(40);
  g.Key(engine::Key::Enter);
  EXPECT_TRUE(confirmed);
  EXPECT_FALSE(notice.IsOpen());
}
