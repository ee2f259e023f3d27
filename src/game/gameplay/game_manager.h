#pragma once
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/time/routine.h"
#include "game/core/enums.h"
#include "game/core/singleton.h"
#include "game/level/level_data.h"
#include "game/ui/game_ui.h"
#include "game/ui/level_finished_window.h"

namespace game {

class Character;
class LevelManager;

/// Runs one game, campaign level or free run, from its start to its end: conditions, distance, timer.
class GameManager : public Singleton<GameManager> {
 public:
  engine::Ref<Character> _character;
  engine::Ref<LevelManager> _levelManager;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_character", _character);
    required.Add("_levelManager", _levelManager);
  }

  /// Real seconds between a death and its result, while the splash plays where the avatar fell in
  /// and the view stays there. The result itself (record, lives, conditions) is settled at once.
  float _resultDelayAfterDeath = 0;

  /// Raised once per game as its result is settled, before it is shown.
  engine::Event<const GameResult&> OnGameEnded;

  GameMode CurrentGameMode = GameMode::Campaign;
  bool IsGameStarted = false;
  int CurrentLevelID = 1;
  /// The free run being played is the daily run of this day (YYYYMMDD); 0 for none.
  int DailyRunDay = 0;

  Character* GetCharacter() const { return _character.Get(); }
  bool IsFreeRunMode() const { return CurrentGameMode == GameMode::FreeRun; }
  bool IsCampaignMode() const { return CurrentGameMode == GameMode::Campaign; }

  void StartCampaignLevel(int levelID);
  void StartFreeRunLevel();
  /// A free run on the chain of the day's daily run, keeping the day's best besides the record.
  void StartDailyRun();
  /// Replays the same game at once, without the boosts window.
  void RestartGame();
  /// The avatar is back on the start zone: distance and conditions start over; the game goes on.
  void ResetLevel();
  /// Ends the game and shows the result.
  void OnLevelFinished();
  /// A result settled but not shown yet: the splash after a death is still playing.
  bool IsResultPending() const { return _pendingResult.has_value(); }
  void OnCoinCollected();
  void UseRope();
  bool HasRopes() const;
  bool CanPlayerActivateBoost(BoostType boostType) const;
  void ResetLevelObjects();
  /// Ends the game in progress without a result (the player left it for the main menu).
  void LeaveGame();

  int DistanceTraveled() const { return _distanceTraveled; }
  const ConditionValues& CurrentConditionsValues() const { return _currentLevelConditionsValues; }
  const ConditionTargets& LevelConditions() const { return _levelConditions; }
  /// Each condition with its pass mark, in the order of the targets.
  ConditionsStatusList GetConditionsStatusList() const;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  /// Going to the background: a result still waiting is shown and paid out now, before the save.
  void OnApplicationPause(bool paused) override;

 private:
  /// Ends the game once: the result is settled now and shown after `delay` real seconds.
  void FinishGame(float delay, GameEnd howItEnded);
  /// The free run on its own draws (none) or on a chain of its own.
  void StartEndlessRun(std::optional<std::uint64_t> seed);
  void ShowResult(GameResult result);
  engine::Routine ShowResultAfter(float seconds, unsigned generation);
  void DropPendingResult();
  void UpdateDistance();
  void UpdateLevelTimer();
  int MeasureDistance() const;
  void RefreshBar(LevelCompletionCondition condition);
  void GetLevelConditions();
  void InitCurrentLevelConditionsValues();
  void InitCurrentLevel();
  bool ShouldShowAdditionalDistanceDisplay() const;
  void CountGame();
  void OnPlayerDied();
  void OnBoostActivated(BoostType boostType);

  const LevelData* _currentLevelData = nullptr;
  ConditionValues _currentLevelConditionsValues;
  ConditionTargets _levelConditions;
  int _distanceTraveled = 0;
  engine::Vector3 _characterStartPosition{};
  engine::Subscription _diedSubscription;
  engine::Subscription _boostSubscription;
  std::optional<GameResult> _pendingResult;
  unsigned _pendingGeneration = 0;
};

}  // namespace game
