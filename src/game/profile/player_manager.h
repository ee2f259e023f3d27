#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/store/secure_store.h"
#include "game/core/singleton.h"
#include "game/profile/player.h"

namespace game {

/// Owns the one profile: loads it from the encrypted store, saves it after every change and when the
/// application goes to the background, and is the door through which the game reads and changes it.
class PlayerManager : public Singleton<PlayerManager> {
 public:
  /// Raised after every load with the new profile.
  static inline engine::Event<game::Player&> OnPlayerLoaded;

  /// Opens the store, sets 60 frames per second without vertical sync, loads the profile, listens for
  /// pauses and credits lives for the time away. Calls the base.
  void Awake() override;
  /// Gives back a life when one is due.
  void Update() override;
  /// Puts what is saved on disk. Calls the base.
  void OnDestroy() override;

  /// The profile, loaded first when none is.
  game::Player& Player();
  void SetPlayer(std::unique_ptr<game::Player> player);

  /// (Re)loads the profile from the store, or makes a new one; raises OnPlayerLoaded.
  void LoadPlayerData();
  /// Deletes the stored record and forgets the profile.
  void RemovePlayerData();

  Currency* GetCurrencyType(CurrencyType currencyType);
  void AddCurrency(CurrencyType currencyType, int currencyAmount);
  void SpendCurrency(CurrencyType currencyType, int currencyAmount);
  bool HasEnoughResource(CurrencyType currencyType, int amount);
  void ActivateSkill(SkillType skillType);
  void DeactivateSkill(SkillType skillType);
  void UpgradeSkill(SkillType currentSkill);
  bool HasAllSkills();
  std::vector<Skill*> GetPlayerSkills();
  float GetRopeLength();
  bool CanAttachRopeToCrackedPlatform();
  bool HasCape();
  engine::Vector2 GetFirstJumpForce();
  void AddLives(int quantity);
  unsigned int GetTimeToRegenerateLife();
  bool HasEnoughLives();
  int GetLivesLimit();
  void OnPlayerDied();
  void SetCurrentTargetDistance(int distance);
  int GetCurrentTargetDistance();
  bool HasBeatRecord(int distanceTraveled);
  void UnlockNextLevel(int currentLevelID);
  LevelState GetLevelState(int currentLevelID);
  void ActivateBoost(BoostType boost);
  bool IsSlowMotionActive();
  bool IsExtraRopesBoostActive();
  void IncreaseNumberOfGames();
  void SetDoubledArtifactsIncomeDate();
  bool HasDoubledArtifactsIncome();
  /// Whole seconds of doubled income left, rounded up; 0 when none runs.
  unsigned int GetDoubledArtifactsIncomeTimeLeft();

  /// Puts every save so far on disk; returns once it is there (or failed). Safe from any thread.
  void FlushStore();
  /// Starts writing the latest save now rather than after the frame (the browser build).
  void StartStoreWriting();
  /// Whether the saves so far are still on their way to the browser's storage (never on the desktop).
  bool IsSaveBeingCopied() const;
  /// Why the save store refused to open (sealed with another key, a newer format, the data folder in
  /// use by another game, no data folder), empty when it opened. The game must not run on a refusal.
  std::string StoreRefusal();
  /// Whether the latest save could not be written; the game plays on and the store keeps trying.
  bool IsSaveFailing() const;
  /// The encrypted store the profile lives in; other records (the settings) keep keys of their own there.
  engine::KeyValueStore& SharedStore() { return Store(); }

 private:
  /// Saves the loaded profile, if any, and waits until it is on disk (a pause may be the last moment).
  void SavePlayerData();
  /// Opens the store on first need, so a query made before Awake still reads the real profile.
  engine::SecureStore& Store();

  std::string _strPassword;
  std::string _strSalt;
  std::unique_ptr<game::Player> _player;
  std::shared_ptr<engine::SecureStore> _store;
  engine::Subscription _pauseSubscription;
  engine::Subscription _backgroundFlush;
};

}  // namespace game
