/*
 * Runs the main menu: presses open other screens or start a run, and a check on each frame keeps
 * the daily run's texts and the double-income offer current. The offer button and the time-left
 * label share one place, and the profile's remaining time decides which of them is active.
 * Watching the advert writes that time to the profile, from which the button and the label then
 * take their state. Both kinds of endless run go through one routine that checks lives before
 * anything is started or closed.
 */
#include "game/ui/main_menu_screen.h"

#include "game/core/numeric_extensions.h"
#include "game/gameplay/daily_run.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/profile/player_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_events_manager.h"
#include "game/ui/button_extensions.h"
#include "game/ui/component_extensions.h"
#include "game/ui/level_selection_screen.h"
#include "game/ui/no_lives_window.h"
#include "game/ui/popup_window.h"
#include "game/ui/settings_screen.h"
#include "game/ui/shop_screen.h"
#include "game/ui/skills_screen.h"

namespace game {

void MainMenuScreen::Start() {
  ButtonExtensions::RegisterButton(_freeRunButton.Get(), [this] { TryStartFreeRunLevel(); });
  ButtonExtensions::RegisterButton(_campaignButton.Get(), [this] { OpenCampaign(); });
  // The daily run's button is optional and not among the declared required references, hence the
  // check.
  if (_dailyRunButton) ButtonExtensions::RegisterButton(_dailyRunButton.Get(), [this] { TryStartDailyRun(); });
  // The target screen is looked up at the press, so it need not exist yet when the menu starts.
  ButtonExtensions::RegisterButton(_shopButton.Get(), [] {
    if (auto* shop = ShopScreen::Instance()) shop->ShowShopScreen(ShopType::Misc);
  });
  ButtonExtensions::RegisterButton(_skillsButton.Get(), [] {
    if (auto* skills = SkillsScreen::Instance()) skills->ShowSkillsScreen();
  });
  ButtonExtensions::RegisterButton(_settingsButton.Get(), [] {
    if (auto* settings = SettingsScreen::Instance()) settings->ShowSettingsScreen();
  });
  ButtonExtensions::RegisterButton(_doubleArtifactsIncomeButton.Get(), [this] {
    if (AdsManager::Exists()) AdsManager::Instance()->ShowInterstitialAd([this] { OnAdWatched(); });
  });
}

std::string MainMenuScreen::GetDoubleIncomeTimeLeftText(unsigned int seconds) {
  return "x2 <sprite name=\"Artifacts\"> " + NumericExtensions::ConvertToTimeStringAuto(seconds) + " left";
}

void MainMenuScreen::Update() {
  if (_dailyBestText || _dailyCountdownText) {
    DailyRun* daily = DailyRun::Instance();
    // Zero stands for no daily run: the best text is then made from 0 and the countdown label is
    // left as it is.
    int today = daily ? daily->Today() : 0;
    if (engine::Label* best = _dailyBestText.Get()) {
      std::string text = DailyRun::BestText(daily ? daily->TodaysBest() : 0);
      // This runs on every frame, so a label is written only when its text really differs.
      if (best->text != text) best->text = text;
    }
    if (engine::Label* countdown = _dailyCountdownText.Get(); countdown && today > 0) {
      std::string text = DailyRun::CountdownText(DailyRun::SecondsToDayAfter(engine::WallClock::Now(), today));
      if (countdown->text != text) countdown->text = text;
    }
  }
  // While the doubled income runs, its time left stands where the offer was; when it ends the
  // offer comes back.
  if (engine::Label* left = _doubleIncomeTimeLeftText.Get()) {
    // Without a player manager the time left is 0, which counts as not running, so the offer is
    // shown.
    unsigned int seconds = PlayerManager::Exists() ? PlayerManager::Instance()->GetDoubledArtifactsIncomeTimeLeft() : 0;
    bool running = seconds > 0;
    if (running) {
      std::string text = GetDoubleIncomeTimeLeftText(seconds);
      if (left->text != text) left->text = text;
    }
    ComponentExtensions::SetActive(left, running);
    // The offer must be active exactly when the income is not running, so equal values mean it is
    // out of step. With 10 seconds left and the button still active, both are true and the refresh
    // hides it; at 0 seconds with the button hidden, both are false and it comes back.
    if (engine::Button* offer = _doubleArtifactsIncomeButton.Get();
        offer && offer->gameObject().activeSelf() == running)
      RefreshDoubleIncomeButton();
  }
  engine::Button* button = _doubleArtifactsIncomeButton.Get();
  // A hidden offer needs no advert state, so the rest is skipped while the doubled income runs.
  if (!button || !button->gameObject().activeSelf()) return;
  // A missing ads manager counts as loading: the button stays disabled with the loading text.
  auto availability =
      AdsManager::Exists() ? AdsManager::Instance()->InterstitialAdAvailability() : AdsManager::AdAvailability::Loading;
  // A press while loading would start the load over, and show nothing.
  button->interactable = availability != AdsManager::AdAvailability::Loading;
  const char* text = availability == AdsManager::AdAvailability::Ready    ? DOUBLE_INCOME_OFFER_TEXT
                     : availability == AdsManager::AdAvailability::Failed ? AD_FAILED_TEXT
                                                                          : AD_LOADING_TEXT;
  if (engine::Label* label = _doubleArtifactsIncomeText.Get(); label && label->text != text) label->text = text;
}

void MainMenuScreen::ShowMainMenu() {
  // Refreshed before the screen turns on, so the menu does not appear with an offer left over from
  // its last showing.
  RefreshDoubleIncomeButton();
  TurnOnScreen();
}

void MainMenuScreen::RefreshDoubleIncomeButton() {
  bool running = PlayerManager::Exists() && PlayerManager::Instance()->HasDoubledArtifactsIncome();
  ComponentExtensions::SetActive(_doubleArtifactsIncomeButton.Get(), !running);
}

void MainMenuScreen::TryStartFreeRunLevel() { TryStartEndlessRun(false); }

void MainMenuScreen::TryStartDailyRun() { TryStartEndlessRun(true); }

void MainMenuScreen::TryStartEndlessRun(bool daily) {
  // A missing player manager is treated as having no lives. The return leaves the menu open under
  // the window, and no run or event is started.
  if (!PlayerManager::Exists() || !PlayerManager::Instance()->HasEnoughLives()) {
    if (auto* window = NoLivesWindow::Instance()) window->ShowWindow();
    return;
  }
  if (GameManager::Exists()) {
    if (daily)
      GameManager::Instance()->StartDailyRun();
    else
      GameManager::Instance()->StartFreeRunLevel();
  }
  // The level list is a screen of its own, so it is closed here as well as the menu.
  if (auto* levels = LevelSelectionScreen::Instance()) levels->TurnOffScreen();
  if (TutorialManager::Exists())
    TutorialManager::Instance()->TryToShowNextTutorialStep(TutorialStep::Step1ShowTutorial);
  AnalyticsEventsManager::SendFreeRunModePlayedEvent();
  TurnOffScreen();
}

void MainMenuScreen::OpenCampaign() {
  AnalyticsEventsManager::SendCampaignModePlayedEvent();
  if (auto* levels = LevelSelectionScreen::Instance()) levels->ShowLevelSelectionScreen();
  TurnOffScreen();
}

void MainMenuScreen::AskToQuit() {
  // The menu can be asked to quit only where a host has set the callback; an open question is not
  // replaced by a second one.
  if (!onQuit) return;
  YesNoPopupWindow* popup = YesNoPopupWindow::Instance();
  if (!popup || popup->IsOpen()) return;
  // Every change is saved as it happens; the host saves once more on its way out.
  popup->ShowPopup(Message(
      QUIT_TITLE_TEXT, QUIT_BODY_TEXT, "Quit",
      [this] {
        // Checked again because the callback is public and could be cleared while the question is
        // open; calling an empty std::function throws.
        if (onQuit) onQuit();
      },
      "Stay"));
}

void MainMenuScreen::OnAdWatched() {
  // The income is stored before the refresh, which reads it back to decide whether to hide the
  // button.
  if (PlayerManager::Exists()) PlayerManager::Instance()->SetDoubledArtifactsIncomeDate();
  RefreshDoubleIncomeButton();
  // The button goes away with the advert: say what was earned.
  if (OKPopupWindow* popup = OKPopupWindow::Instance())
    popup->ShowPopup(Message(DOUBLE_INCOME_TITLE_TEXT, DOUBLE_INCOME_BODY_TEXT));
}

}  // namespace game
