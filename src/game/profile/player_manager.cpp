/*
 * Carries the player's progress between the save store and the running game. The store is opened
 * on first need, its record is parsed, repaired and turned into the one live profile, and a new
 * profile is made when no record can be read. The small functions further down forward to that
 * profile through Player(), which loads it if none is held, so they also work before Awake. A
 * pause saves the profile and flushes the store, while currency changes only start the writing.
 */
#include "game/profile/player_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/host/lifecycle.h"
#include "game/core/constants.h"
#include "game/profile/player_json.h"
#include "game/profile/store_settings.h"
#include "game/profile/time_watcher.h"
#include "game/services/analytics_events_manager.h"

namespace game {

void PlayerManager::Awake() {
  Singleton<PlayerManager>::Awake();
  // An object that is not the instance stops here, before it can open the exclusive store or load
  // a second profile.
  if (!IsInstance()) return;
  Store();
  scene().time.targetFrameRate = 60;
  scene().time.vSyncCount = 0;
  LoadPlayerData();
  TimeWatcher::Instance();
  _pauseSubscription = TimeWatcher::OnAppGoPause.Subscribe([this] { SavePlayerData(); });
  // Uses _player directly, so it has to come after LoadPlayerData.
  _player->RegeneratePlayerLives();
}

void PlayerManager::Update() { Player().TryRegenerateLives(); }

void PlayerManager::OnDestroy() {
  // Both subscriptions end before the last flush; the pause handler captures this and must not
  // outlive the manager.
  _pauseSubscription.Reset();
  _backgroundFlush.Reset();
  if (_store) _store->Flush();
  Singleton<PlayerManager>::OnDestroy();
}

engine::SecureStore& PlayerManager::Store() {
  if (!_store) {
    _strPassword = StoreSettings::Password();
    _strSalt = StoreSettings::Salt();
    // One game per data folder: two would write over each other's progress.
    _store = std::make_shared<engine::SecureStore>(StoreSettings::StorePath(), _strPassword, _strSalt,
                                                   engine::SecureStore::Access::Exclusive);
    // Android may send the app to the background on another thread and kill it soon after: there,
    // only the writer is flushed, which holds the newest save already.
    std::weak_ptr<engine::SecureStore> weak = _store;
    // The handler holds only a weak pointer, so it does not keep the store open by itself; once
    // locked, the store stays alive until the flush returns, even if the manager lets go of it
    // meanwhile.
    _backgroundFlush = engine::Lifecycle::OnBackgroundFlush([weak] {
      if (auto store = weak.lock()) store->Flush();
    });
  }
  return *_store;
}

game::Player& PlayerManager::Player() {
  if (!_player) LoadPlayerData();
  return *_player;
}

void PlayerManager::SetPlayer(std::unique_ptr<game::Player> player) {
  // Takes ownership and destroys the previous profile. Null leaves none, and the next Player()
  // call then loads from the store. OnPlayerLoaded is not raised here.
  _player = std::move(player);
  if (_player) _player->SetStore(&Store());
}

void PlayerManager::LoadPlayerData() {
  _player.reset();
  engine::SecureStore& store = Store();
  const std::string key(Constants::SAVE_PLAYER_KEY);
  // Each rejected file sends the loop back to ask the store again: with an unreadable file and a
  // good backup, the second pass reads the backup. It ends with a usable record or when the key is
  // no longer found.
  while (store.HasKey(key)) {
    auto read = PlayerJSON::FromJson(store.GetString(key));
    if (!read.record) {
      // Keep the unreadable file for support; the backup may hold the previous good record.
      store.RejectLoadedFile("the save record is unreadable: " + read.error);
      continue;
    }
    // Repair appends to the notes left by parsing, so the loop below logs both kinds, and the
    // profile is built only from repaired values.
    read.record->Repair(read.notes);
    for (const auto& note : read.notes) engine::Log::Warning("[PlayerManager] Save record: " + note);
    _player = std::make_unique<game::Player>(*read.record);
    break;
  }
  if (!_player) _player = std::make_unique<game::Player>();
  // The store is attached before the event, so listeners receive a profile that already has it.
  _player->SetStore(&store);
  OnPlayerLoaded.Invoke(*_player);
}

void PlayerManager::RemovePlayerData() {
  Store().DeleteKey(Constants::SAVE_PLAYER_KEY);
  // No replacement is made here; the next Player() call, at the latest from Update, finds no key
  // and creates a new profile.
  _player.reset();
}

void PlayerManager::SavePlayerData() {
  // Tests _player rather than calling Player(), so a pause without a profile does not load one.
  if (!_player) return;
  _player->Save();
  FlushStore();
}

void PlayerManager::FlushStore() {
  if (_store) _store->Flush();
}

void PlayerManager::StartStoreWriting() {
  if (_store) _store->StartWriting();
}

bool PlayerManager::IsSaveBeingCopied() const { return _store && _store->CopyingToStorage(); }

// Asking opens the store if nothing has yet, whereas the queries on either side answer false while
// it is unopened.
std::string PlayerManager::StoreRefusal() { return Store().refusal(); }

bool PlayerManager::IsSaveFailing() const { return _store && _store->lastWriteFailed(); }

Currency* PlayerManager::GetCurrencyType(CurrencyType currencyType) { return Player().GetCurrencyType(currencyType); }
// What a payment changed is on its way to storage before the frame that shows it.
void PlayerManager::AddCurrency(CurrencyType currencyType, int currencyAmount) {
  Player().AddCurrency(currencyType, currencyAmount);
  StartStoreWriting();
}
void PlayerManager::SpendCurrency(CurrencyType currencyType, int currencyAmount) {
  Player().SpendCurrency(currencyType, currencyAmount);
  StartStoreWriting();
}
bool PlayerManager::HasEnoughResource(CurrencyType currencyType, int amount) {
  Currency* currency = Player().GetCurrencyType(currencyType);
  return currency && currency->HasEnoughCurrency(amount);
}

void PlayerManager::ActivateSkill(SkillType skillType) { Player().ActivateSkill(skillType); }
void PlayerManager::DeactivateSkill(SkillType skillType) { Player().DeactivateSkill(skillType); }
void PlayerManager::UpgradeSkill(SkillType currentSkill) { Player().UpgradeSkill(currentSkill); }

bool PlayerManager::HasAllSkills() {
  for (const auto& [type, skill] : Player().Skills())
    if (!skill->IsUnlocked()) return false;
  return true;
}

// The pointers are borrowed from the profile and dangle once it is reloaded, replaced or removed.
// Owned skills that are switched off are included.
std::vector<Skill*> PlayerManager::GetPlayerSkills() {
  std::vector<Skill*> skills;
  for (const auto& [type, skill] : Player().Skills())
    if (skill->IsUnlocked()) skills.push_back(skill.get());
  return skills;
}

float PlayerManager::GetRopeLength() { return Player().GetSkill(SkillType::RopeLength)->GetValue(); }
bool PlayerManager::CanAttachRopeToCrackedPlatform() {
  return static_cast<ReinforcedCrackedPlatforms*>(Player().GetSkill(SkillType::ReinforcedCrackedPlatforms))
      ->CanAttachRopeToCrackedPlatform();
}
bool PlayerManager::HasCape() { return static_cast<Cape*>(Player().GetSkill(SkillType::Cape))->CanGlide(); }
engine::Vector2 PlayerManager::GetFirstJumpForce() {
  // The cast is needed because this skill's GetValue returns 0; its real value is a vector.
  return static_cast<FirstJumpForce*>(Player().GetSkill(SkillType::FirstJumpForce))->GetVectorValue();
}

void PlayerManager::AddLives(int quantity) { Player().AddLives(quantity); }

unsigned int PlayerManager::GetTimeToRegenerateLife() {
  engine::DateTime due = Player().NextLifeRegenerationDate();
  if (due.IsMinValue()) return 0;
  double seconds = due.SecondsSince(engine::WallClock::Now());
  // Written as a negation so that a NaN also ends here instead of reaching the unsigned
  // conversion.
  if (!(seconds > 0)) return 0;
  // The wait is never longer than one regeneration time (TryRegenerateLives keeps it so); a moment
  // further ahead, from another clock or a crafted record, must not overflow the count first.
  double longest = Player().GetSkill(SkillType::LivesRegenerationTime)->GetValue();
  // std::clamp needs an upper bound no lower than its lower one, hence the max. The fraction is
  // dropped: 59.9 seconds gives 59.
  return static_cast<unsigned int>(std::clamp(seconds, 0.0, std::max(longest, 0.0)));
}

bool PlayerManager::HasEnoughLives() { return Player().Lives() > 0; }
int PlayerManager::GetLivesLimit() { return Player().GetLivesLimit(); }
void PlayerManager::OnPlayerDied() { Player().OnPlayereDied(); }
void PlayerManager::SetCurrentTargetDistance(int distance) { Player().SetCurrentTargetDistance(distance); }
int PlayerManager::GetCurrentTargetDistance() { return Player().GetCurrentTargetDistance(); }
bool PlayerManager::HasBeatRecord(int distanceTraveled) { return Player().HasBeatRecord(distanceTraveled); }

void PlayerManager::UnlockNextLevel(int currentLevelID) {
  Player().UnlockNextLevel(currentLevelID);
  // Sent on every call, including one for a level completed before.
  AnalyticsEventsManager::SendLevelCompletedEvent(currentLevelID);
}

LevelState PlayerManager::GetLevelState(int currentLevelID) { return Player().GetLevelState(currentLevelID); }
void PlayerManager::ActivateBoost(BoostType boost) { Player().ActivateBoost(boost); }
bool PlayerManager::IsSlowMotionActive() { return Player().ActiveBoost() == BoostType::SlowMotion; }
bool PlayerManager::IsExtraRopesBoostActive() { return Player().ActiveBoost() == BoostType::ExtraRopes; }
void PlayerManager::IncreaseNumberOfGames() { Player().IncreaseNumberOfGames(); }
void PlayerManager::SetDoubledArtifactsIncomeDate() { Player().SetDoubledArtifactsIncomeDate(); }
bool PlayerManager::HasDoubledArtifactsIncome() { return Player().HasDoubledArtifactsIncome(); }

unsigned int PlayerManager::GetDoubledArtifactsIncomeTimeLeft() {
  if (!Player().HasDoubledArtifactsIncome()) return 0;
  double seconds = Player().DoubleArtifactsIncomeEndDate().SecondsSince(engine::WallClock::Now());
  // Never more than the doubled income lasts, whatever another clock wrote.
  double longest = Constants::DOUBLED_ARTIFACTS_INCOME_DURATION_IN_MINUTES * 60.0;
  // The end may pass after the check above, and the lower bound turns that negative rest into 0.
  // Rounding up makes 0.2 seconds show as 1.
  return static_cast<unsigned int>(std::ceil(std::clamp(seconds, 0.0, longest)));
}

}  // namespace game
