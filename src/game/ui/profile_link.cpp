/*
 * Passes the interface's reads, changes and subscriptions on to the player profile, looking the
 * profile up again on each call so that no pointer to it outlives the call. Each function carries
 * its own fallback for a missing profile, so callers need no check of their own: amounts read 0,
 * subscriptions come back empty and changes are dropped.
 */
#include "game/ui/profile_link.h"

#include "game/profile/player_manager.h"

namespace game {
namespace {

// Every call goes to the player's own profile, the one wallet there is. A scene without one (the
// interface built alone) reads nothing and changes nothing; its tests give it a profile of their own.
PlayerManager* Profile() { return PlayerManager::Exists() ? PlayerManager::Instance() : nullptr; }

}  // namespace

int ProfileLink::Lives() {
  PlayerManager* p = Profile();
  return p ? p->Player().Lives() : 0;
}

int ProfileLink::LivesLimit() {
  if (PlayerManager* p = Profile()) return p->GetLivesLimit();
  // The one fallback that is not zero: beside Lives() it reads as 0 of 10, not as a full 0 of 0.
  return 10;
}

engine::Subscription ProfileLink::SubscribeLivesChanged(std::function<void(int)> callback) {
  PlayerManager* p = Profile();
  return p ? p->Player().OnLivesChanged.Subscribe(std::move(callback)) : engine::Subscription{};
}

engine::Subscription ProfileLink::SubscribeTutorialStepChanged(std::function<void(TutorialStep)> callback) {
  PlayerManager* p = Profile();
  return p ? p->Player().OnTutorialStepChanged.Subscribe(std::move(callback)) : engine::Subscription{};
}

double ProfileLink::TimeToRegenerateLife() {
  if (PlayerManager* p = Profile()) return p->GetTimeToRegenerateLife();
  return 0;
}

int ProfileLink::CurrencyAmount(CurrencyType type) {
  PlayerManager* p = Profile();
  Currency* c = p ? p->GetCurrencyType(type) : nullptr;
  return c ? c->GetCurrencyAmount() : 0;
}

// Turns the event's Currency into its plain balance, read when the event fires. The callback must
// not be empty, since calling an empty std::function throws.
engine::Subscription ProfileLink::SubscribeCurrencyChanged(CurrencyType type, std::function<void(int)> callback) {
  PlayerManager* p = Profile();
  Currency* c = p ? p->GetCurrencyType(type) : nullptr;
  if (!c) return {};
  return c->OnCurrencyAmountChanged.Subscribe([callback](Currency& changed) { callback(changed.GetCurrencyAmount()); });
}

// Reports nothing back, so a caller that must know whether the balance covers the amount compares
// CurrencyAmount() first.
void ProfileLink::SpendCurrency(CurrencyType type, int amount) {
  if (PlayerManager* p = Profile()) p->SpendCurrency(type, amount);
}

void ProfileLink::AddCurrency(CurrencyType type, int amount) {
  if (PlayerManager* p = Profile()) p->AddCurrency(type, amount);
}

void ProfileLink::AddLives(int count) {
  if (PlayerManager* p = Profile()) p->AddLives(count);
}

void ProfileLink::UnlockAllLevels() {
  if (PlayerManager* p = Profile()) p->Player().UnlockAllLevels();
}

}  // namespace game
