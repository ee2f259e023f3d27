#include "game/ui/level_finished_window.h"

#include <algorithm>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/constants.h"
#include "game/core/game_texts.h"
#include "game/core/sounds.h"
#include "game/gameplay/game_manager.h"
#include "game/profile/player_manager.h"
#include "game/level/object_pool_ui.h"
#include "game/ui/button_extensions.h"
#include "game/ui/canvas_scaler_ratio_setup.h"
#include "game/ui/curved_path_animation.h"
#include "game/ui/level_selection_screen.h"
#include "game/ui/main_menu_screen.h"
#include "game/ui/no_lives_window.h"
#include "game/ui/reward_payout.h"
#include "game/ui/ui_icons.h"

namespace game {

namespace {
void ResetLevelObjects() {
  if (GameManager::Exists()) GameManager::Instance()->ResetLevelObjects();
}
}  // namespace

bool GameResult::Completed() const {
  if (!conditions || conditions->empty()) return false;
  for (auto& [condition, passed] : *conditions)
    if (!passed) return false;
  return true;
}

int LevelFinishedWindow::RewardFor(const GameResult& result, bool doubledIncome) {
  if (result.isFreeRunMode && !result.hasBeatRecord) return 0;
  if (result.distanceTraveled <= 0) return 0;
  return doubledIncome ? result.distanceTraveled * 2 : result.distanceTraveled;
}

void LevelFinishedWindow::Start() { Bind(); }

void LevelFinishedWindow::Bind() {
  if (_bound || !IsInstance()) return;
  _bound = true;
  ButtonExtensions::RegisterButton(_tryAgainButton.Get(), [this] { TryAgain(); });
  ButtonExtensions::RegisterButton(_mainMenuButton.Get(), [this] { GoToMainMenu(); });
  ButtonExtensions::RegisterButton(_nextLevelButton.Get(), [this] { NextLevel(); });
}

void LevelFinishedWindow::OnDisable() {
  CreditUnsentReward();
  WindowBehaviour::OnDisable();
}

void LevelFinishedWindow::OnDestroy() {
  // At shutdown the profile may be gone before the window; what is unsent then stays unsent.
  _unsentReward = 0;
  WindowBehaviour::OnDestroy();
}

void LevelFinishedWindow::OnApplicationPause(bool paused) {
  if (paused) FinishPayout();
}

std::string LevelFinishedWindow::EndReasonText(GameEnd howItEnded) {
  switch (howItEnded) {
    case GameEnd::FellIntoWater: return GameTexts::FELL_INTO_WATER_TEXT;
    case GameEnd::OutOfTime: return GameTexts::OUT_OF_TIME_TEXT;
    case GameEnd::OutOfLines: return GameTexts::OUT_OF_LINES_TEXT;
    case GameEnd::Finished: break;
  }
  return "";
}

void LevelFinishedWindow::ShowWindow(bool isFreeRunMode, int distanceTraveled, int currentLevelID,
                                     std::optional<ConditionsStatusList> conditions, bool hasBeatRecord,
                                     GameEnd howItEnded) {
  // A game ends here: a slow motion held at the end does not carry into the window or the next game.
  scene().time.timeScale = 1;
  Bind();
  // A payout still running from a window shown again without closing: paid in full first.
  CreditUnsentReward();
  lastResult =
      GameResult{isFreeRunMode, distanceTraveled, currentLevelID, std::move(conditions), hasBeatRecord, howItEnded};
  const GameResult& result = *lastResult;

  for (auto& line : _conditionsUIs)
    if (line) line->gameObject().SetActive(false);
  if (_livesPanel) _livesPanel->gameObject().SetActive(!isFreeRunMode);
  bool completed = !isFreeRunMode && result.Completed();
  // A failed level says what ended it; the free run's title already does.
  std::string reasonText = isFreeRunMode || completed ? "" : EndReasonText(howItEnded);
  if (engine::Label* reason = _endReasonText.Get()) {
    reason->gameObject().SetActive(!reasonText.empty());
    reason->text = reasonText;
  }
  if (_window) {
    std::size_t lines = result.conditions ? std::min(result.conditions->size(), _conditionsUIs.size()) : 0;
    float extra = lines > 1 ? float(lines - 1) * _extraConditionLineHeight : 0;
    if (!reasonText.empty()) extra += _endReasonLineHeight;
    _window->sizeDelta.y = isFreeRunMode ? _freeRunModeWindowHeight : _campaignModeWindowHeight + extra;
  }
  bool newBest = isFreeRunMode && hasBeatRecord;
  if (_newBestGO) _newBestGO->SetActive(newBest);
  if (auto* distance =
          _totalDistanceText ? _totalDistanceText->gameObject().GetComponent<engine::RectTransform>() : nullptr;
      distance && _distanceWidthBesideNewBest > 0) {
    if (_distanceWidth < 0) _distanceWidth = distance->sizeDelta.x;
    distance->sizeDelta.x = newBest ? _distanceWidthBesideNewBest : _distanceWidth;
  }
  if (engine::Label* best = _bestDistanceText.Get()) {
    int record = isFreeRunMode && PlayerManager::Exists() ? PlayerManager::Instance()->Player().DistanceRecord() : 0;
    best->gameObject().SetActive(record > 0);
    if (record > 0) best->text = GameTexts::GetBestDistanceText(record);
  }
  if (_totalDistanceText) _totalDistanceText->text = std::to_string(distanceTraveled) + " " + GameTexts::METERS_TEXT;

  if (_titleText)
    _titleText->text = isFreeRunMode ? GameTexts::YOU_DIED_TEXT
                       : completed   ? GameTexts::LEVEL_COMPLETED_TEXT
                                     : GameTexts::LEVEL_FAILED_TEXT;
  if (_tryAgainButton) _tryAgainButton->gameObject().SetActive(!completed);
  if (_nextLevelButton) _nextLevelButton->gameObject().SetActive(completed);

  if (!isFreeRunMode) {
    if (result.conditions)
      for (std::size_t i = 0; i < result.conditions->size() && i < _conditionsUIs.size(); ++i)
        if (auto& line = _conditionsUIs[i])
          line->RefreshConditionUI((*result.conditions)[i].first, (*result.conditions)[i].second);
    if (completed) PlayerManager::Instance()->UnlockNextLevel(currentLevelID);
  }

  ++_showGeneration;
  // A browser killed as the result shows must keep what the result says: the window opens once the
  // save is in the browser's storage (a few frames there; at once on the desktop).
  PlayerManager::Instance()->StartStoreWriting();
  _waitingForStorage = {};
  if (!PlayerManager::Instance()->IsSaveBeingCopied()) return Open();
  // Checked every frame, whether or not the closed window is active; storage that never answers does
  // not keep the result away for long.
  _framesLeftForStorage = MAX_FRAMES_WAITING_FOR_STORAGE;
  _waitingForStorage = scene().AddFrameTicker([this] {
    if (--_framesLeftForStorage > 0 && PlayerManager::Exists() && PlayerManager::Instance()->IsSaveBeingCopied())
      return;
    _waitingForStorage = {};
    Open();
  });
}

void LevelFinishedWindow::Open() {
  const GameResult& result = *lastResult;
  WindowBehaviour::ShowWindow();
  Sounds::Play(scene(), result.Completed() || result.hasBeatRecord ? Sounds::Won : Sounds::Lost);

  int reward = RewardFor(result, PlayerManager::Instance()->HasDoubledArtifactsIncome());
  if (reward > 0) {
    _unsentReward = reward;
    StartRoutine(Payout(reward, ++_payoutGeneration));
  }
  OnShown.Invoke(result);
  if (autoRestartDelay >= 0) StartRoutine(PressTryAgainAfter(autoRestartDelay, _showGeneration));
}

engine::Routine LevelFinishedWindow::Payout(int reward, unsigned generation) {
  co_await Constants::HALF_SECOND_INTERVAL;
  for (int share : RewardPayout::Shares(reward)) {
    if (generation != _payoutGeneration) co_return;
    _unsentReward -= share;
    SpawnCurrencyAnimation(share);
    co_await _delayBetweenAnimations;
  }
}

engine::Routine LevelFinishedWindow::PressTryAgainAfter(float seconds, unsigned generation) {
  co_await engine::WaitForSecondsRealtime{seconds};
  if (generation != _showGeneration || !IsOpen()) co_return;
  // A won level offers no try again: the next game is then the same level once more.
  if (_tryAgainButton && _tryAgainButton->gameObject().activeSelf())
    _tryAgainButton->onClick.Invoke();
  else
    TryAgain();
}

void LevelFinishedWindow::CreditUnsentReward() {
  ++_payoutGeneration;
  int rest = std::exchange(_unsentReward, 0);
  if (rest > 0 && PlayerManager::Exists()) PlayerManager::Instance()->AddCurrency(CurrencyType::Artifacts, rest);
}

void LevelFinishedWindow::FinishPayout() {
  bool owed = _unsentReward > 0 || flyingIcons() > 0;
  CreditUnsentReward();
  // Each icon lands through its own flight's end, so its share is credited once and it goes back to the pool.
  auto flying = std::exchange(_flyingIcons, {});
  for (auto& icon : flying) {
    if (!icon || !icon->gameObject().activeSelf()) continue;
    if (engine::Image* image = icon->CurrencyImage()) engine::KillTweens(scene(), image, true);
    engine::KillTweens(scene(), &icon->gameObject(), true);
  }
  // The app may be stopped right after this: what was credited must reach the disk now.
  if (owed && PlayerManager::Exists()) PlayerManager::Instance()->FlushStore();
}

int LevelFinishedWindow::flyingIcons() const {
  int count = 0;
  for (auto& icon : _flyingIcons) count += icon && icon->gameObject().activeSelf();
  return count;
}

CurrencyAnimationImage* LevelFinishedWindow::TakeIcon() {
  CurrencyAnimationImage* iconTemplate = _currencyAnimationImageTemplate.Get();
  // The icons' pool draws on a canvas of its own, just above the screens and below the popups.
  CurrencyAnimationImage* icon = iconTemplate ? iconTemplate->GetPooledInstance<CurrencyAnimationImage>() : nullptr;
  // That canvas follows the screen's shape like the window's, so on a wide screen an icon keeps the
  // size it has in the window instead of growing with the width.
  if (ObjectPoolUI* pool = icon ? icon->Pool.Get() : nullptr;
      pool && !pool->gameObject().GetComponent<CanvasScalerRatioSetup>())
    pool->gameObject().AddComponent<CanvasScalerRatioSetup>();
  return icon;
}

void LevelFinishedWindow::SpawnCurrencyAnimation(int amount) {
  CurrencyAnimationImage* icon = TakeIcon();
  auto* rect = icon ? icon->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  const engine::RectTransform* destination = _currencyPanel.Get();
  auto* start = _totalDistanceText ? _totalDistanceText->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !destination || !start) {
    // Nothing to fly: the share is credited all the same.
    PlayerManager::Instance()->AddCurrency(CurrencyType::Artifacts, amount);
    if (icon) icon->ReturnToPool();
    return;
  }
  rect->SetScreenPosition(start->screenPosition());
  icon->gameObject().transform().SetLocalRotation(0);
  icon->SetSprite(UiIcons::LoadIcon(Enums::GetEnumName(CurrencyType::Artifacts)));
  if (engine::Image* image = icon->CurrencyImage()) {
    image->color = Constants::COLOR_TRANSPARENT;
    engine::ColorTo(*image, Constants::COLOR_WHITE, _spawnCurrencyAnimationTime / 3);
  }
  engine::Ref<CurrencyAnimationImage> flying = icon;
  engine::Ref<LevelFinishedWindow> window = this;
  engine::Scene* scene = &this->scene();
  _flyingIcons.push_back(flying);
  // Icons in flight land and credit their share whatever the window does meanwhile.
  CurvedPathAnimation::Animate(
      *rect, *destination, _spawnCurrencyAnimationTime,
      [flying, window, amount, scene] {
        scene->Service<engine::Audio>().PlayThrottled(Sounds::Payout, Sounds::PAYOUT_GAP_SECONDS);
        if (LevelFinishedWindow* self = window.Get()) std::erase(self->_flyingIcons, flying);
        if (PlayerManager::Exists()) PlayerManager::Instance()->AddCurrency(CurrencyType::Artifacts, amount);
        if (CurrencyAnimationImage* landed = flying.Get()) landed->ReturnToPool();
      },
      0.3f);
}

void LevelFinishedWindow::TryAgain() {
  if (!PlayerManager::Instance()->HasEnoughLives()) {
    NoLivesWindow::Instance()->ShowWindow();
    return;
  }
  CreditUnsentReward();
  CloseWindow();
  if (GameManager::Exists()) GameManager::Instance()->RestartGame();
}

void LevelFinishedWindow::NextLevel() {
  CreditUnsentReward();
  CloseWindow();
  LevelSelectionScreen::Instance()->ShowLevelSelectionScreen();
  ResetLevelObjects();
}

void LevelFinishedWindow::GoToMainMenu() {
  CreditUnsentReward();
  CloseWindow();
  MainMenuScreen* menu = MainMenuScreen::Instance();
  menu->RefreshDoubleIncomeButton();
  menu->TurnOnScreen();
  ResetLevelObjects();
}

}  // namespace game
