#include "game/ui/game_ui.h"

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/gameplay/game_manager.h"
#include "game/core/game_texts.h"
#include "game/ui/game_mode_link.h"
#include "game/ui/game_pause.h"
#include "game/ui/profile_link.h"
#include "game/ui/component_extensions.h"
#include "game/ui/level_selection_screen.h"
#include "game/ui/main_menu_screen.h"
#include "game/ui/shop_screen.h"
#include "game/ui/skills_screen.h"
#include "game/ui/start_screen.h"

namespace game {
namespace {
template <class ScreenType>
bool IsOn() {
  return ScreenType::Exists() && ScreenType::Instance()->gameObject().activeSelf();
}

bool AnyMenuScreenOn() {
  return IsOn<StartScreen>() || IsOn<MainMenuScreen>() || IsOn<LevelSelectionScreen>() || IsOn<SkillsScreen>() ||
         IsOn<ShopScreen>();
}
}  // namespace

bool GameUI::MenuScreenOn() { return AnyMenuScreenOn(); }

void GameUI::Start() {
  _tutorialStepChanged =
      ProfileLink::SubscribeTutorialStepChanged([this](TutorialStep step) { SetTargetDistanceState(step); });
  _displays.InitDisplayIcons();
  if (_traveledDistanceDisplay) _traveledDistanceDisplay->InitDispayIcon(LevelCompletionCondition::Distance);
}

void GameUI::LateUpdate() {
  bool menuOn = AnyMenuScreenOn();
  if (_inGameDisplay) _inGameDisplay->SetActive(!menuOn);
  // A free run hides the lives panel; the menus after it, and the shop that sells lives, show it.
  ComponentExtensions::SetActive(_livesPanel.Get(), menuOn || _livesPanelInGame);
  // The shop opened from the top bar mid-flight covers the game: it waits instead of drowning the
  // avatar unseen (and taking a life with it).
  // So does the pause overlay.
  bool paused = GamePause::Exists() && GamePause::Instance()->IsPaused();
  bool hold = (menuOn || paused) && GameManager::Exists() && GameManager::Instance()->IsGameStarted;
  if (hold != _holdsTheWorld) {
    _holdsTheWorld = hold;
    scene().time.paused = hold;
  }
}

void GameUI::OnDestroy() {
  if (_holdsTheWorld) scene().time.paused = false;
  _tutorialStepChanged.Reset();
  Singleton<GameUI>::OnDestroy();
}

void GameUI::InitDisplays(const ConditionValues& current, const ConditionTargets& targets, bool showGauge) {
  _displays.InitDisplays(current, targets);
  ComponentExtensions::SetActive(_traveledDistanceDisplay.Get(), showGauge);
}

void GameUI::RefreshDisplay(LevelCompletionCondition condition, float currentValue, float targetValue) {
  _displays.RefreshDisplay(condition, currentValue, targetValue);
}

void GameUI::RefreshNextTargetDistanceText(bool showText, int targetDistance, bool showCompleteIcon) {
  ComponentExtensions::SetActive(_nextTargetDistanceText.Get(), showText);
  if (!showText) return;
  if (!showCompleteIcon) {
    if (_targetDistanceCompleteIcon) _targetDistanceCompleteIcon->SetActive(false);
    WriteTargetText(targetDistance);
    return;
  }
  // The label keeps the reached target until the mark has gone.
  if (_targetDistanceCompleteIcon) _targetDistanceCompleteIcon->SetActive(true);
  engine::DelayedCall(scene(), _animTime, [this, targetDistance] {
    if (_targetDistanceCompleteIcon) _targetDistanceCompleteIcon->SetActive(false);
    WriteTargetText(targetDistance);
  })->SetTarget(this);
}

void GameUI::WriteTargetText(int targetDistance) {
  if (_nextTargetDistanceText) _nextTargetDistanceText->text = GameTexts::GetNextDistanceTargetText(targetDistance);
}

void GameUI::RefreshBestDistanceText(int distanceRecord, int distanceTraveled) {
  engine::Label* label = _bestDistanceText.Get();
  if (!label) return;
  // A first run has nothing to chase yet; it sets the record the next one shows. The target mark
  // shows where the record hangs, so the record waits for it to go.
  bool marking = _targetDistanceCompleteIcon && _targetDistanceCompleteIcon->activeSelf();
  label->gameObject().SetActive(distanceRecord > 0 && !marking);
  if (distanceRecord <= 0) return;
  bool beaten = distanceTraveled > distanceRecord;
  std::string text = GameTexts::GetBestDistanceText(beaten ? distanceTraveled : distanceRecord);
  if (label->text != text) label->text = text;
  label->color = beaten ? _bestBeatenColor : _bestColor;
}

void GameUI::InitTraveledDistanceDisplay(int currentValue, int targetValue) {
  if (_traveledDistanceDisplay)
    _traveledDistanceDisplay->InitDisplay(LevelCompletionCondition::Distance, static_cast<float>(currentValue),
                                          static_cast<float>(targetValue));
}

void GameUI::RefreshTraveledDistanceDisplay(int currentValue, int targetValue) {
  if (_traveledDistanceDisplay)
    _traveledDistanceDisplay->RefreshDisplay(LevelCompletionCondition::Distance, static_cast<float>(currentValue),
                                             static_cast<float>(targetValue));
}

void GameUI::InitLivesPanel(bool showLivesPanel) {
  _livesPanelInGame = showLivesPanel;
  ComponentExtensions::SetActive(_livesPanel.Get(), showLivesPanel);
}

void GameUI::SetTargetDistanceState(TutorialStep currentStep) {
  if (!GameModeLink::IsFreeRun()) return;
  ComponentExtensions::SetActive(_nextTargetDistanceText.Get(),
                                 static_cast<int>(currentStep) > static_cast<int>(TutorialStep::Step3ThrowLine));
}

}  // namespace game
