#include "game/ui/main_menu_screen.h"

#include "game/gameplay/game_manager.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/profile/player_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_events_manager.h"
#include "game/ui/button_extensions.h"
#include "game/ui/component_extensions.h"
#include "game/ui/level_selection_screen.h"
#include "game/ui/no_lives_window.h"
#include "game/ui/settings_screen.h"
#include "game/ui/shop_screen.h"
#include "game/ui/skills_screen.h"

namespace game {

void MainMenuScreen::Start() {
  ButtonExtensions::RegisterButton(_freeRunButton.Get(), [this] { TryStartFreeRunLevel(); });
  ButtonExtensions::RegisterButton(_campaignButton.Get(), [this] { OpenCampaign(); });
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

void MainMenuScreen::ShowMainMenu() {
  RefreshDoubleIncomeButton();
  TurnOnScreen();
}

void MainMenuScreen::RefreshDoubleIncomeButton() {
  bool running = PlayerManager::Exists() && PlayerManager::Instance()->HasDoubledArtifactsIncome();
  ComponentExtensions::SetActive(_doubleArtifactsIncomeButton.Get(), !running);
}

void MainMenuScreen::TryStartFreeRunLevel() {
  if (!PlayerManager::Exists() || !PlayerManager::Instance()->HasEnoughLives()) {
    if (auto* window = NoLivesWindow::Instance()) window->ShowWindow();
    return;
  }
  if (GameManager::Exists()) GameManager::Instance()->StartFreeRunLevel();
  if (auto* levels = LevelSelectionScreen::Instance()) levels->TurnOffScreen();
  if (TutorialManager::Exists()) TutorialManager::Instance()->TryToShowNextTutorialStep(TutorialStep::Step1ShowTutorial);
  AnalyticsEventsManager::SendFreeRunModePlayedEvent();
  TurnOffScreen();
}

void MainMenuScreen::OpenCampaign() {
  AnalyticsEventsManager::SendCampaignModePlayedEvent();
  if (auto* levels = LevelSelectionScreen::Instance()) levels->ShowLevelSelectionScreen();
  TurnOffScreen();
}

void MainMenuScreen::OnAdWatched() {
  if (PlayerManager::Exists()) PlayerManager::Instance()->SetDoubledArtifactsIncomeDate();
  RefreshDoubleIncomeButton();
}

}  // namespace game
