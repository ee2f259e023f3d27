/*
 * Sets up a game, feeds its conditions while it is played and settles its result once. The start
 * methods choose the mode and level, then fill the targets and after them the running values,
 * which Update, coins, ropes and boosts change. `IsGameStarted` is the gate: measuring, coins and
 * FinishGame do nothing without it. FinishGame clears it, tells the listeners of OnGameEnded and
 * shows the result at once or, after a death, parks it in `_pendingResult`. A generation number
 * ties the waiting routine to that one result.
 */
#include "game/gameplay/game_manager.h"

#include <climits>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "game/core/constants.h"
#include "game/gameplay/bounds_controller.h"
#include "game/gameplay/character.h"
#include "game/gameplay/daily_run.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/level/game_resources_database.h"
#include "game/profile/player_manager.h"
#include "game/services/analytics_events_manager.h"
#include "game/ui/boosts_window.h"

namespace game {
using C = LevelCompletionCondition;

void GameManager::Awake() {
  Singleton::Awake();
  // Only the singleton itself listens; a second listener would answer the same death and the same
  // boost again.
  if (!IsInstance()) return;
  if (Character* character = _character.Get()) {
    // The zero point of MeasureDistance, taken once, so the character has to stand at its start
    // here.
    _characterStartPosition = character->transform().position();
    _diedSubscription = character->OnDied.Subscribe([this] { OnPlayerDied(); });
  }
  if (Player* player = &PlayerManager::Instance()->Player())
    _boostSubscription = player->OnBoostActivated.Subscribe([this](BoostType b) { OnBoostActivated(b); });
}

void GameManager::OnDestroy() {
  Singleton::OnDestroy();
  // The profile may already be gone at shutdown; the token only unsubscribes from a living event.
  _boostSubscription.Reset();
  _diedSubscription.Reset();
}

// Distance goes before the timer: when time runs out in this frame, the result already carries
// this frame's distance.
void GameManager::Update() {
  UpdateDistance();
  UpdateLevelTimer();
  if (scene().input.GetPointerDown() && IsGameStarted)
    if (Character* character = _character.Get()) character->MakeFirstJump();
}

// Metres along x from the start, with a begun metre counted whole: 12.1 gives 13. Behind the
// start, or with no character, it is 0. The upper limit is tested while the value is still a
// double, because casting one too large for an int is undefined.
int GameManager::MeasureDistance() const {
  const Character* character = _character.Get();
  if (!character) return 0;
  double offset = std::ceil(static_cast<double>(character->transform().position().x) - _characterStartPosition.x);
  if (offset < 0) return 0;
  return offset > INT_MAX ? INT_MAX : static_cast<int>(offset);
}

bool GameManager::ShouldShowAdditionalDistanceDisplay() const {
  return _currentLevelData && _currentLevelData->ShouldShowDistanceDisplayOnLevel();
}

// Does nothing unless the condition has both a value and a target, so callers need not ask whether
// the level uses it.
void GameManager::RefreshBar(C condition) {
  const float* value = _currentLevelConditionsValues.Find(condition);
  const int* target = _levelConditions.Find(condition);
  if (value && target && GameUI::Instance()) GameUI::Instance()->RefreshDisplay(condition, *value, *target);
}

void GameManager::UpdateDistance() {
  Character* character = _character.Get();
  if (!IsGameStarted || !character || !character->IsSwinging) return;
  if (CurrentGameMode == GameMode::Campaign) {
    _distanceTraveled = MeasureDistance();
    if (ShouldShowAdditionalDistanceDisplay())
      GameUI::Instance()->RefreshTraveledDistanceDisplay(_distanceTraveled, _currentLevelData->levelLength);
    // A campaign level may have no distance condition. Where it has one, only the value is
    // updated: reaching the target does not end the level here.
    if (float* value = _currentLevelConditionsValues.Find(C::Distance)) {
      *value = static_cast<float>(_distanceTraveled);
      RefreshBar(C::Distance);
    }
    return;
  }
  // The At calls below rely on both entries, which InitCurrentLevel sets for a free run.
  if (!_currentLevelConditionsValues.Contains(C::Distance) || !_levelConditions.Contains(C::Distance))
    throw std::runtime_error("Incorrect level conditions");
  _distanceTraveled = MeasureDistance();
  int target = _levelConditions.At(C::Distance);
  // The target moves on by one step a frame, so a jump over several targets is caught up in the
  // next frames. The new target also goes to PlayerManager, which GetLevelConditions asks for the
  // first target of a later run.
  if (_distanceTraveled >= target) {
    int next = target + Constants::FREE_RUN_DISTANCE_TARGET;
    PlayerManager::Instance()->SetCurrentTargetDistance(next);
    _levelConditions.At(C::Distance) = next;
    GameUI::Instance()->InitDisplays(_currentLevelConditionsValues, _levelConditions, false);
    GameUI::Instance()->RefreshNextTargetDistanceText(true, next, true);
  }
  _currentLevelConditionsValues.At(C::Distance) = static_cast<float>(_distanceTraveled);
  RefreshBar(C::Distance);
  GameUI::Instance()->RefreshBestDistanceText(PlayerManager::Instance()->Player().DistanceRecord(), _distanceTraveled);
}

void GameManager::UpdateLevelTimer() {
  Character* character = _character.Get();
  if (CurrentGameMode != GameMode::Campaign || !IsGameStarted || !character || !character->IsSwinging) return;
  float* value = _currentLevelConditionsValues.Find(C::TimeLimit);
  if (!value) return;
  *value -= scene().time.deltaTime;
  if (*value <= 0) {
    // Settled before the character is put back, while the distance, the alive flag and the spent
    // time are still those of this game. The value is 0 or less by now, so the time limit is
    // marked as failed.
    FinishGame(0, GameEnd::OutOfTime);
    character->InitCharacter();
  }
  RefreshBar(C::TimeLimit);
}

void GameManager::GetLevelConditions() {
  _levelConditions.Clear();
  if (CurrentGameMode == GameMode::FreeRun) {
    // With no level data, ShouldShowAdditionalDistanceDisplay is false throughout a free run.
    _currentLevelData = nullptr;
    _levelConditions.Set(C::Distance, PlayerManager::Instance()->GetCurrentTargetDistance());
    return;
  }
  _currentLevelData = GameResourcesDatabase::GetLevelData(CurrentLevelID);
  if (!_currentLevelData) throw std::runtime_error("There is no level with ID " + std::to_string(CurrentLevelID));
  // Works on a copy: the extra ropes below are added to this game's targets and not to the level's
  // own data, so reading them again does not add the boost twice.
  _levelConditions = _currentLevelData->levelConditionsDict;
  if (int* ropes = _levelConditions.Find(C::RopeUseLimit);
      ropes && PlayerManager::Instance()->IsExtraRopesBoostActive())
    *ropes += Constants::EXTRA_ROPES_AMOUNT;
}

// Needs the targets from GetLevelConditions, as the starting values are derived from them.
void GameManager::InitCurrentLevelConditionsValues() {
  _distanceTraveled = 0;
  _currentLevelConditionsValues.Clear();
  GameUI* ui = GameUI::Instance();
  if (CurrentGameMode == GameMode::FreeRun) {
    _currentLevelConditionsValues.Set(C::Distance, 0);
    ui->RefreshNextTargetDistanceText(true, _levelConditions.At(C::Distance), false);
    ui->RefreshBestDistanceText(PlayerManager::Instance()->Player().DistanceRecord(), 0);
  } else {
    for (auto& [condition, target] : _levelConditions) {
      // Time and ropes start at the target and run down, the rest climbs from zero: a level with
      // 30 seconds and 5 coins starts at 30 and 0.
      bool countsDown = condition == C::TimeLimit || condition == C::RopeUseLimit;
      _currentLevelConditionsValues.Set(condition, countsDown ? static_cast<float>(target) : 0.0f);
    }
    ui->RefreshNextTargetDistanceText(false, 0, false);
  }
  if (ShouldShowAdditionalDistanceDisplay()) ui->InitTraveledDistanceDisplay(0, _currentLevelData->levelLength);
  ui->InitDisplays(_currentLevelConditionsValues, _levelConditions, ShouldShowAdditionalDistanceDisplay());
}

void GameManager::InitCurrentLevel() {
  _distanceTraveled = 0;
  GetLevelConditions();
  InitCurrentLevelConditionsValues();
}

// Called by the start methods and by RestartGame, so a replay counts as a game of its own;
// ResetLevel goes on with the same game and does not count.
void GameManager::CountGame() {
  PlayerManager::Instance()->IncreaseNumberOfGames();
  if (auto* analytics = AnalyticsEventsManager::Instance()) analytics->SendGamePlayedEvent();
}

void GameManager::StartCampaignLevel(int levelID) {
  DropPendingResult();
  // Comes before InitCurrentLevel, which would otherwise add the ropes of a boost left from the
  // last game.
  PlayerManager::Instance()->Player().DeactivateBoost();
  // The level ID and the mode must be set before InitCurrentLevel, which picks the conditions by
  // them.
  CurrentLevelID = levelID;
  CurrentGameMode = GameMode::Campaign;
  DailyRunDay = 0;
  InitCurrentLevel();
  _levelManager->SetupLevel(levelID);
  _character->InitCharacter();
  GameUI::Instance()->InitLivesPanel(true);
  // The conditions are already set up at this point, so a boost activated from now on reaches them
  // through OnBoostActivated.
  BoostsWindow::Instance()->ShowBoostWindow([this] { IsGameStarted = true; });
  CountGame();
}

void GameManager::StartFreeRunLevel() {
  // Cleared so that FinishGame does not offer a plain free run as the best of a day.
  DailyRunDay = 0;
  StartEndlessRun(std::nullopt);
}

void GameManager::StartDailyRun() {
  // The day is fixed at the start: a run past midnight still counts for the day it began on.
  DailyRunDay = DailyRun::Instance()->Today();
  StartEndlessRun(DailyRun::SeedOf(DailyRunDay));
}

void GameManager::StartEndlessRun(std::optional<std::uint64_t> seed) {
  DropPendingResult();
  PlayerManager::Instance()->Player().DeactivateBoost();
  CurrentGameMode = GameMode::FreeRun;
  _character->InitCharacter();
  InitCurrentLevel();
  _levelManager->SetupInfiniteLevel(nullptr, seed);
  GameUI::Instance()->InitLivesPanel(false);
  BoostsWindow::Instance()->ShowBoostWindow([this] { IsGameStarted = true; });
  CountGame();
}

// Mode, level and `DailyRunDay` stay as they are, so a daily run replayed after midnight still
// counts for its first day. The boost is not deactivated either: while extra ropes are active,
// GetLevelConditions adds them to the fresh targets.
void GameManager::RestartGame() {
  DropPendingResult();
  IsGameStarted = true;
  _character->InitCharacter();
  InitCurrentLevel();
  _levelManager->SpawnNewCoins();
  CountGame();
}

void GameManager::ResetLevel() {
  InitCurrentLevel();
  GameUI::Instance()->InitDisplays(_currentLevelConditionsValues, _levelConditions,
                                   ShouldShowAdditionalDistanceDisplay());
}

void GameManager::OnCoinCollected() {
  // After the end the avatar flies on behind the result, through coins too (some lie in the finish):
  // such a coin must neither change the result nor win the level again and put the avatar back.
  if (!IsGameStarted) return;
  float* coins = _currentLevelConditionsValues.Find(C::Coins);
  if (!coins) return;
  *coins += 1;
  // With a distance condition the coins are only counted. Without one, reaching their target wins:
  // for a target of 5, the fifth coin ends the level.
  if (!_currentLevelConditionsValues.Contains(C::Distance) &&
      *coins >= static_cast<float>(_levelConditions.At(C::Coins))) {
    OnLevelFinished();
    _character->InitCharacter();
  }
  RefreshBar(C::Coins);
}

void GameManager::UseRope() {
  if (float* ropes = _currentLevelConditionsValues.Find(C::RopeUseLimit)) {
    *ropes -= 1;
    RefreshBar(C::RopeUseLimit);
  }
}

// A level without a rope limit never runs out. With a limit of 1, the first UseRope leaves 0 and
// this turns false.
bool GameManager::HasRopes() const {
  const float* ropes = _currentLevelConditionsValues.Find(C::RopeUseLimit);
  return !ropes || *ropes > 0;
}

// Extra ropes are of use only where there is a limit to raise.
bool GameManager::CanPlayerActivateBoost(BoostType boostType) const {
  if (boostType != BoostType::ExtraRopes) return true;
  return CurrentGameMode == GameMode::Campaign && _levelConditions.Contains(C::RopeUseLimit);
}

void GameManager::ResetLevelObjects() { _levelManager->ResetLevel(); }

void GameManager::LeaveGame() {
  if (!IsGameStarted) return;
  // Cleared first and without FinishGame: nothing the calls below set off can settle a result any
  // more, and OnGameEnded is not raised.
  IsGameStarted = false;
  // A slow motion or the tutorial's freeze does not carry into the menus or the next game, nor do
  // the tutorial's words and its step half done.
  scene().time.timeScale = 1;
  if (TutorialManager* tutorial = TutorialManager::Exists() ? TutorialManager::Instance() : nullptr)
    tutorial->OnGameLeft();
  // Behind the menu the avatar waits at the start, not falling on into the water.
  if (Character* character = _character.Get()) character->InitCharacter();
  ResetLevelObjects();
}

void GameManager::OnBoostActivated(BoostType boostType) {
  if (boostType != BoostType::ExtraRopes) return;
  // Target and value rise by the same amount, so the number of ropes used is kept: with 3 left of
  // 5, two still count as used afterwards.
  int* target = _levelConditions.Find(C::RopeUseLimit);
  float* value = _currentLevelConditionsValues.Find(C::RopeUseLimit);
  if (!target || !value) return;
  *target += Constants::EXTRA_ROPES_AMOUNT;
  *value += Constants::EXTRA_ROPES_AMOUNT;
  RefreshBar(C::RopeUseLimit);
}

void GameManager::OnPlayerDied() {
  // With no line left to throw, the fall was bound to come.
  const float* ropes = _currentLevelConditionsValues.Find(C::RopeUseLimit);
  // Without a rope limit there is no count to be empty, so the death is always a fall into the
  // water.
  FinishGame(_resultDelayAfterDeath, ropes && *ropes <= 0 ? GameEnd::OutOfLines : GameEnd::FellIntoWater);
}

ConditionsStatusList GameManager::GetConditionsStatusList() const {
  ConditionsStatusList list;
  // After a death only the coins can still pass; the other conditions need the avatar alive.
  bool alive = _character && _character->IsAlive;
  for (auto& [condition, target] : _levelConditions) {
    const float* current = _currentLevelConditionsValues.Find(condition);
    float value = current ? *current : 0;
    auto t = static_cast<float>(target);
    bool passed = false;
    switch (condition) {
      case C::Coins: passed = value >= t; break;
      case C::Distance: passed = alive && value >= t; break;
      case C::TimeLimit: passed = alive && value > 0; break;
      // Zero passes here, unlike for time: throwing the last rope is within the limit, while a
      // timer at 0 has run out.
      case C::RopeUseLimit: passed = alive && value >= 0; break;
    }
    list.emplace_back(LevelCondition(condition, target), passed);
  }
  return list;
}

void GameManager::OnLevelFinished() { FinishGame(0, GameEnd::Finished); }

void GameManager::FinishGame(float delay, GameEnd howItEnded) {
  // A game ends once: after the finish the avatar is left to fall where it may, back into the finish
  // too, and a second end would show the result again and pay its reward twice.
  if (!IsGameStarted) return;
  // Cleared before the listeners are called, so an end set off by one of them returns at the check
  // above.
  IsGameStarted = false;
  GameResult result;
  result.isFreeRunMode = CurrentGameMode == GameMode::FreeRun;
  result.distanceTraveled = _distanceTraveled;
  result.howItEnded = howItEnded;
  if (result.isFreeRunMode) {
    result.hasBeatRecord = PlayerManager::Instance()->HasBeatRecord(_distanceTraveled);
    // Offer stores the distance as well as judging it, so a second call with the same run would
    // answer false. The answer is kept in the result for the others to read.
    if (DailyRunDay > 0) result.hasBeatDailyBest = DailyRun::Instance()->Offer(DailyRunDay, _distanceTraveled);
  } else {
    result.levelID = CurrentLevelID;
    result.conditions = GetConditionsStatusList();
  }
  // The flags and conditions must be filled in by now: GhostRunner decides from them whether to
  // keep its recording. It also has to come before the result is moved away below.
  OnGameEnded.Invoke(result);
  if (delay <= 0) {
    ShowResult(std::move(result));
    return;
  }
  _pendingResult = std::move(result);
  // The avatar is back at the start already; the view stays on the splash until the window opens (a
  // moment past the delay, so no frame between the two lets it go), and then while the window is open.
  if (LevelManager* level = _levelManager.Get())
    if (BoundsController* bounds = level->_boundsController.Get()) bounds->HoldView(delay + 0.25f);
  // The routine gets the number just raised, which outdates any routine still waiting from an
  // earlier death.
  StartRoutine(ShowResultAfter(delay, ++_pendingGeneration));
}

// The parameters are taken by value because the routine outlives the call that starts it.
engine::Routine GameManager::ShowResultAfter(float seconds, unsigned generation) {
  co_await engine::WaitForSecondsRealtime{seconds};
  // If a death starts the wait with number 4 and a restart raises it to 5, the routine wakes with
  // 4 and leaves. A check for a pending result alone would let it show the next death's result too
  // early.
  if (generation != _pendingGeneration || !_pendingResult) co_return;
  // Emptied before the window opens, so IsResultPending is already false and the result cannot be
  // shown twice.
  ShowResult(*std::exchange(_pendingResult, std::nullopt));
}

void GameManager::ShowResult(GameResult result) {
  LevelFinishedWindow::Instance()->ShowWindow(result.isFreeRunMode, result.distanceTraveled, result.levelID,
                                              std::move(result.conditions), result.hasBeatRecord, result.howItEnded);
}

void GameManager::DropPendingResult() {
  // Outdates the routine still waiting. OnGameEnded and the daily best were dealt with in
  // FinishGame, so dropping the result does not undo them.
  ++_pendingGeneration;
  _pendingResult.reset();
  // A new game's view follows its avatar from the first frame, wherever the last one ended.
  if (LevelManager* level = _levelManager.Get())
    if (BoundsController* bounds = level->_boundsController.Get()) bounds->HoldView(0);
}

void GameManager::OnApplicationPause(bool paused) {
  if (!paused || !_pendingResult) return;
  // The result is shown here instead, so the routine still waiting must find its number outdated.
  ++_pendingGeneration;
  ShowResult(*std::exchange(_pendingResult, std::nullopt));
  // The window may have heard of the pause before it opened: its payout is finished here.
  if (LevelFinishedWindow* window = LevelFinishedWindow::Instance()) window->OnApplicationPause(true);
}

}  // namespace game
