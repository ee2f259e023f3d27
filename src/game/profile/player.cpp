/*
 * Holds the player's lasting state and the rules that change it. Operations that touch the record
 * change their fields, raise the matching event where there is one, and call Save, which stamps
 * the time and writes the whole profile as JSON. The lives clock is a single due date: losing the
 * last life starts it, TryRegenerateLives restarts it after a life it gives, and AddLives clears
 * it at the limit. The limit and the regeneration time are skill values, so the skills must be in
 * place before either is asked for.
 */
#include "game/profile/player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "game/core/constants.h"
#include "game/profile/player_json.h"
#include "game/profile/skills_factory.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_events_manager.h"

namespace game {

Player::Player() {
  _gems.SetNewCurrencyAmount(Constants::GEMS_INITIAL_AMOUNT);
  _artifacts.SetNewCurrencyAmount(Constants::ARTIFACTS_INITIAL_AMOUNT);
  _distanceRecord = 0;
  _currentTargetDistance = Constants::FREE_RUN_DISTANCE_TARGET;
  _totalNumberOfGames = 0;
  _currentTutorialStep = TutorialStep::Step1ShowTutorial;
  _isAdShownForFirstTime = true;
  for (int id = 1; id <= Constants::MAX_LEVEL_ID; ++id)
    _levelsDictionary.Set(id, id == 1 ? LevelState::Unlocked : LevelState::Locked);
  // The skills come before the lives: GetLivesLimit reads the LivesLimit skill, and with an empty
  // dictionary it would go through a null pointer.
  _skills = InitSkillsDictionary();
  _lives = GetLivesLimit();
  _activeBoost = BoostType::None;
}

// Takes the record's values without range checks; PlayerJSON::Repair is where those are made. The
// record needs its skills, because the lives methods read the limit and the regeneration time from
// them.
Player::Player(const PlayerJSON& playerJSON) {
  _quitDate = playerJSON.quitDate;
  _gems.SetNewCurrencyAmount(playerJSON.gemsAmount);
  _artifacts.SetNewCurrencyAmount(playerJSON.artifactsAmount);
  if (playerJSON.levelsDictionary) _levelsDictionary = *playerJSON.levelsDictionary;
  _distanceRecord = playerJSON.distanceRecord;
  _currentTargetDistance = playerJSON.currentTargetDistance;
  _totalNumberOfGames = playerJSON.totalNumberOfGames;
  _isAdShownForFirstTime = playerJSON.isAdShownForFirstTime;
  _currentTutorialStep = AdjustTutorial(playerJSON.currentTutorialStep);
  _nextLifeRegenerationDate = playerJSON.nextLifeRegenerationDate;
  if (playerJSON.skills) _skills = InitSkillsDictionary(*playerJSON.skills);
  _lives = playerJSON.lives;
  _doubleArtifactsIncomeEndDate = playerJSON.doubleArtifactsIncomeEndDate;
  _activeBoost = BoostType::None;
}

Currency* Player::GetCurrencyType(CurrencyType currencyType) {
  switch (currencyType) {
    case CurrencyType::Artifacts: return &_artifacts;
    case CurrencyType::Gems: return &_gems;
  }
  return nullptr;
}

void Player::AddCurrency(CurrencyType currencyType, int currencyAmount) {
  if (Currency* currency = GetCurrencyType(currencyType)) currency->AddCurrency(currencyAmount);
  Save();
}

void Player::SpendCurrency(CurrencyType currencyType, int currencyAmount) {
  if (Currency* currency = GetCurrencyType(currencyType)) currency->SpendCurrency(currencyAmount);
  Save();
}

// Does not save: the boost is no part of PlayerJSON, and both constructors start with none.
void Player::ActivateBoost(BoostType boost) {
  _activeBoost = boost;
  OnBoostActivated.Invoke(boost);
}

void Player::SetDoubledArtifactsIncomeDate() {
  // Counted from now and not from the current end, so a second call restarts the period instead of
  // adding to it. PlayerJSON::Repair relies on the end lying at most one period after the save.
  _doubleArtifactsIncomeEndDate =
      engine::WallClock::Now().AddSeconds(Constants::DOUBLED_ARTIFACTS_INCOME_DURATION_IN_MINUTES * 60.0);
  Save();
}

bool Player::HasDoubledArtifactsIncome() const {
  return !_doubleArtifactsIncomeEndDate.IsMinValue() && _doubleArtifactsIncomeEndDate > engine::WallClock::Now();
}

void Player::SetCurrentTargetDistance(int distance) {
  _currentTargetDistance = distance;
  Save();
}

void Player::IncreaseNumberOfGames() {
  // The count stops at the int maximum, since one more would be signed overflow.
  if (_totalNumberOfGames < std::numeric_limits<int>::max()) ++_totalNumberOfGames;
  // The first advert has its own interval. With factors of 2 and 5, say, adverts are asked for at
  // game 2, then at games 5 and 10.
  int divisor = _isAdShownForFirstTime ? Constants::SHOW_AD_FOR_FIRST_TIME_FACTOR : Constants::SHOW_AD_FACTOR;
  if (_totalNumberOfGames >= 1 && _totalNumberOfGames % divisor == 0) {
    OnInterstitialAdAsked.Invoke();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd([] { engine::Log::Info("AD CLOSED"); });
    _isAdShownForFirstTime = false;
  }
  Save();
}

bool Player::HasBeatRecord(int distanceTraveled) {
  // Matching the record does not beat it: 500 after 500 returns false and saves nothing.
  if (_distanceRecord >= distanceTraveled) return false;
  _distanceRecord = distanceTraveled;
  AnalyticsEventsManager::SendNewRecordEvent();
  Save();
  return true;
}

LevelState Player::GetLevelState(int currentLevelID) const {
  const LevelState* state = _levelsDictionary.Find(currentLevelID);
  return state ? *state : LevelState::Locked;
}

void Player::UnlockNextLevel(int currentLevelID) {
  _levelsDictionary.Set(currentLevelID, LevelState::Completed);
  // The check keeps currentLevelID + 1 from overflowing. Find adds nothing, so completing the last
  // level creates no level after it.
  if (currentLevelID < std::numeric_limits<int>::max())
    if (LevelState* next = _levelsDictionary.Find(currentLevelID + 1)) *next = LevelState::Unlocked;
  Save();
}

void Player::UnlockAllLevels() {
  for (int id = 1; id <= Constants::MAX_LEVEL_ID; ++id)
    if (LevelState* state = _levelsDictionary.Find(id)) *state = LevelState::Unlocked;
  Save();
}

bool Player::NextTutorialStep() {
  if (_currentTutorialStep == TutorialStep::Step4TutorialFinished) return false;
  // Stepping by one relies on the steps having consecutive values that end with
  // Step4TutorialFinished.
  _currentTutorialStep = static_cast<TutorialStep>(static_cast<int>(_currentTutorialStep) + 1);
  OnTutorialStepChanged.Invoke(_currentTutorialStep);
  Save();
  return true;
}

void Player::RestartTutorial() {
  // A finished tutorial and one still at its first step map to themselves, so neither raises the
  // event nor saves.
  TutorialStep restarted = AdjustTutorial(_currentTutorialStep);
  if (restarted == _currentTutorialStep) return;
  _currentTutorialStep = restarted;
  OnTutorialStepChanged.Invoke(_currentTutorialStep);
  Save();
}

TutorialStep Player::AdjustTutorial(TutorialStep currentTutorialStep) {
  switch (currentTutorialStep) {
    case TutorialStep::Step1ShowTutorial:
    case TutorialStep::Step2Jump:
    case TutorialStep::Step3ThrowLine: return TutorialStep::Step1ShowTutorial;
    default: return TutorialStep::Step4TutorialFinished;
  }
}

Player::SkillsMap Player::InitSkillsDictionary() {
  SkillsMap skills;
  for (SkillType type : Enums::GetEnumValues<SkillType>()) skills.Set(type, SkillsFactory::CreateSkillInstance(type));
  return skills;
}

Player::SkillsMap Player::InitSkillsDictionary(const OrderedMap<game::SkillType, std::pair<int, bool>>& skillsJSON) {
  SkillsMap skills;
  for (const auto& [type, pair] : skillsJSON)
    skills.Set(type, SkillsFactory::CreateSkillInstance(type, pair.first, pair.second));
  return skills;
}

Skill* Player::GetSkill(game::SkillType skillType) const {
  const std::unique_ptr<Skill>* skill = _skills.Find(skillType);
  return skill ? skill->get() : nullptr;
}

void Player::ActivateSkill(game::SkillType skillType) {
  if (Skill* skill = GetSkill(skillType)) {
    // The old time must be read before the skill changes, because the due date is moved by the
    // difference between the two. The same order holds in DeactivateSkill and UpgradeSkill.
    float before = GetLivesRegenerationTime();
    skill->ActivateSkill();
    MoveLifeDueForNewRegenerationTime(before);
    Save();
  }
}

void Player::DeactivateSkill(game::SkillType skillType) {
  if (Skill* skill = GetSkill(skillType)) {
    float before = GetLivesRegenerationTime();
    skill->DeactivateSkill();
    MoveLifeDueForNewRegenerationTime(before);
    Save();
  }
}

void Player::UpgradeSkill(game::SkillType currentSkill) {
  // The skill must be in the dictionary; unlike ActivateSkill, this method has no path for a
  // missing one.
  Skill& skill = *_skills.Find(currentSkill)->get();
  float before = GetLivesRegenerationTime();
  skill.UpgradeSkill();
  MoveLifeDueForNewRegenerationTime(before);
  OnSkillUpgraded.Invoke(skill);
  Save();
}

void Player::MoveLifeDueForNewRegenerationTime(float before) {
  // A faster (or slower) regeneration switched on while a life is on its way brings it nearer (or
  // farther) by the difference: the time already waited still counts, and the due moment stays
  // within one regeneration time from now, as a clock put back would not leave it.
  float after = GetLivesRegenerationTime();
  if (after == before || _nextLifeRegenerationDate.IsMinValue()) return;
  // If the time drops from 1800 s to 1500 s, the due date moves by -300 s: a life due in 1000 s is
  // now due in 700 s.
  _nextLifeRegenerationDate = _nextLifeRegenerationDate.AddSeconds(static_cast<double>(after) - before);
}

int Player::GetLivesLimit() const { return static_cast<int>(GetSkill(SkillType::LivesLimit)->GetValue()); }

float Player::GetLivesRegenerationTime() const { return GetSkill(SkillType::LivesRegenerationTime)->GetValue(); }

void Player::SetNextLifeRegenerationDate() {
  _nextLifeRegenerationDate = engine::WallClock::Now().AddSeconds(GetLivesRegenerationTime());
}

void Player::OnPlayereDied() {
  --_lives;
  // Only the last life starts the clock; going from 3 lives to 2 leaves the due date alone.
  if (_lives == 0) SetNextLifeRegenerationDate();
  OnLivesChanged.Invoke(_lives);
  Save();
}

void Player::TryRegenerateLives() {
  if (_nextLifeRegenerationDate.IsMinValue()) {
    // No lives and no clock (a record written so by hand or by an old build) would leave the player
    // waiting for good: the clock starts now, as when the last life is lost.
    if (_lives > 0) return;
    SetNextLifeRegenerationDate();
    OnLivesChanged.Invoke(_lives);
    Save();
  }
  if (_lives >= GetLivesLimit()) return;
  engine::DateTime now = engine::WallClock::Now();
  // A clock set forward when the life was lost and then put right would leave the due moment far
  // ahead (a day, say): the wait is never longer than one regeneration time from now.
  engine::DateTime latest = now.AddSeconds(GetLivesRegenerationTime());
  if (_nextLifeRegenerationDate > latest) {
    engine::Log::Warning(
        "[Player] The next life was due later than one regeneration time from now (the clock was "
        "put back); it is now due one regeneration time from now");
    _nextLifeRegenerationDate = latest;
    Save();
  }
  if (now < _nextLifeRegenerationDate) return;
  AddLives(1);
  // At the limit AddLives has already cleared the clock. Below it the next wait starts from now
  // and not from the old due date, so one call gives at most one life. The second Save stores the
  // new date.
  if (_lives != GetLivesLimit()) {
    SetNextLifeRegenerationDate();
    Save();
  }
}

void Player::AddLives(int amount) {
  int limit = GetLivesLimit();
  // Summed in 64 bits: a huge credit must cap at the limit, not wrap around.
  _lives = static_cast<int>(std::min<std::int64_t>(std::int64_t(_lives) + amount, limit));
  // MinValue stands for "no life on its way"; the other lives methods test for it.
  if (_lives == limit) _nextLifeRegenerationDate = engine::DateTime::MinValue();
  OnLivesChanged.Invoke(_lives);
  Save();
}

void Player::RegeneratePlayerLives() {
  // Without a date of the last save there is no time away to measure.
  if (_quitDate.IsMinValue()) return;
  double elapsed = engine::WallClock::Now().SecondsSince(_quitDate);
  int n = 0;
  if (elapsed < 0) {
    engine::Log::Warning("[Player] The device clock is earlier than the last save; no lives credited for time away");
  } else {
    float lives = std::floor(static_cast<float>(elapsed) / GetLivesRegenerationTime());
    // As a float the int maximum rounds up to 2147483648, so the >= catches that value too, which
    // the cast could not hold.
    n = lives >= float(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : static_cast<int>(lives);
  }
  // With 1800 s per life, 4000 s away give floor(2.22) = 2 lives. AddLives then saves, which moves
  // _quitDate to now, so a second call does not credit the same time again.
  AddLives(n);
}

std::string Player::Save() {
  // Stamped before the snapshot, so the record carries this moment. RegeneratePlayerLives measures
  // the time away from it.
  _quitDate = engine::WallClock::Now();
  std::string text = PlayerJSON(*this).ToJson();
  if (_store) _store->SetString(Constants::SAVE_PLAYER_KEY, text);
  return text;
}

}  // namespace game
