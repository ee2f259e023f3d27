#pragma once
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/store/key_value_store.h"
#include "engine/time/wall_clock.h"
#include "game/core/enums.h"
#include "game/profile/currency.h"
#include "game/core/ordered_map.h"
#include "game/profile/skill.h"

namespace game {

struct PlayerJSON;

/// The player profile: currencies, lives, levels, skills, records, tutorial, advert pacing and timed
/// income. Every operation that changes something worth keeping ends by saving the whole profile.
class Player {
 public:
  using SkillsMap = OrderedMap<game::SkillType, std::unique_ptr<Skill>>;

  engine::Event<TutorialStep> OnTutorialStepChanged;
  engine::Event<int> OnLivesChanged;
  engine::Event<Skill&> OnSkillUpgraded;
  engine::Event<BoostType> OnBoostActivated;
  /// Raised when the game count asks AdsManager for an interstitial advert.
  engine::Event<> OnInterstitialAdAsked;

  /// The profile of a player who has never played; not saved until the first change.
  Player();
  /// The profile of a save record.
  explicit Player(const PlayerJSON& playerJSON);
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  /// Where Save writes; none keeps the profile in memory only.
  void SetStore(engine::KeyValueStore* store) { _store = store; }

  game::Artifacts& Artifacts() { return _artifacts; }
  const game::Artifacts& Artifacts() const { return _artifacts; }
  game::Gems& Gems() { return _gems; }
  const game::Gems& Gems() const { return _gems; }
  int Lives() const { return _lives; }
  engine::DateTime NextLifeRegenerationDate() const { return _nextLifeRegenerationDate; }
  const OrderedMap<int, LevelState>& LevelsDictionary() const { return _levelsDictionary; }
  const SkillsMap& Skills() const { return _skills; }
  int DistanceRecord() const { return _distanceRecord; }
  int TotalNumberOfGames() const { return _totalNumberOfGames; }
  bool IsAdShownForFirstTime() const { return _isAdShownForFirstTime; }
  TutorialStep CurrentTutorialStep() const { return _currentTutorialStep; }
  engine::DateTime QuitDate() const { return _quitDate; }
  BoostType ActiveBoost() const { return _activeBoost; }
  engine::DateTime DoubleArtifactsIncomeEndDate() const { return _doubleArtifactsIncomeEndDate; }

  // Currencies.
  /// The currency object of that type; none for another type.
  Currency* GetCurrencyType(CurrencyType currencyType);
  void AddCurrency(CurrencyType currencyType, int currencyAmount);
  void SpendCurrency(CurrencyType currencyType, int currencyAmount);

  // Boost and doubled income.
  void ActivateBoost(BoostType boost);
  void DeactivateBoost() { ActivateBoost(BoostType::None); }
  void SetDoubledArtifactsIncomeDate();
  bool HasDoubledArtifactsIncome() const;

  // Free run, game count, levels, tutorial.
  void SetCurrentTargetDistance(int distance);
  int GetCurrentTargetDistance() const { return _currentTargetDistance; }
  void IncreaseNumberOfGames();
  bool HasBeatRecord(int distanceTraveled);
  LevelState GetLevelState(int currentLevelID) const;
  void UnlockNextLevel(int currentLevelID);
  void UnlockAllLevels();
  bool NextTutorialStep();
  /// An unfinished tutorial goes back to its first step, as loading the profile would put it.
  void RestartTutorial();
  static TutorialStep AdjustTutorial(TutorialStep currentTutorialStep);

  // Skills.
  static SkillsMap InitSkillsDictionary();
  static SkillsMap InitSkillsDictionary(const OrderedMap<game::SkillType, std::pair<int, bool>>& skillsJSON);
  Skill* GetSkill(game::SkillType skillType) const;
  void ActivateSkill(game::SkillType skillType);
  void DeactivateSkill(game::SkillType skillType);
  void UpgradeSkill(game::SkillType currentSkill);

  // Lives.
  void OnPlayereDied();
  void TryRegenerateLives();
  void AddLives(int amount);
  /// Lives for the time since the last save; a clock set back before it gives none.
  void RegeneratePlayerLives();
  /// The most lives the player can hold now (the lives-limit skill's value).
  int GetLivesLimit() const;

  /// Writes the profile to the store and returns the text written.
  std::string Save();

 private:
  float GetLivesRegenerationTime() const;
  /// Moves a pending life's due moment after the regeneration time changed from `before`.
  void MoveLifeDueForNewRegenerationTime(float before);
  void SetNextLifeRegenerationDate();

  game::Artifacts _artifacts{0};
  game::Gems _gems{0};
  int _lives = 0;
  engine::DateTime _nextLifeRegenerationDate;
  OrderedMap<int, LevelState> _levelsDictionary;
  SkillsMap _skills;
  int _distanceRecord = 0;
  int _currentTargetDistance = 0;
  int _totalNumberOfGames = 0;
  bool _isAdShownForFirstTime = false;
  TutorialStep _currentTutorialStep = TutorialStep::Step1ShowTutorial;
  engine::DateTime _quitDate;
  BoostType _activeBoost = BoostType::None;
  engine::DateTime _doubleArtifactsIncomeEndDate;
  engine::KeyValueStore* _store = nullptr;
};

}  // namespace game
