#include "game/ui/profile_link.h"

#include <array>

#include "game/profile/player_manager.h"

namespace game {
namespace {

// In the game every call goes to the player's profile. A scene without a PlayerManager (interface
// previews, the interface's own tests) uses a wallet and lives kept here in memory instead.
PlayerManager* Profile() { return PlayerManager::Exists() ? PlayerManager::Instance() : nullptr; }

struct Wallet {
  std::array<int, 2> amounts{0, 0};
  std::array<engine::Event<int>, 2> changed;
  int lives = 5;
  engine::Event<int> livesChanged;
  engine::Event<TutorialStep> tutorialChanged;
};

Wallet& wallet() {
  static Wallet w;
  return w;
}

std::size_t Slot(CurrencyType type) { return static_cast<std::size_t>(type) & 1; }

}  // namespace

int ProfileLink::Lives() {
  if (PlayerManager* p = Profile()) return p->Player().Lives();
  return wallet().lives;
}

int ProfileLink::LivesLimit() {
  if (PlayerManager* p = Profile()) return p->GetLivesLimit();
  return 10;
}

engine::Subscription ProfileLink::SubscribeLivesChanged(std::function<void(int)> callback) {
  if (PlayerManager* p = Profile()) return p->Player().OnLivesChanged.Subscribe(std::move(callback));
  return wallet().livesChanged.Subscribe(std::move(callback));
}

engine::Subscription ProfileLink::SubscribeTutorialStepChanged(std::function<void(TutorialStep)> callback) {
  if (PlayerManager* p = Profile()) return p->Player().OnTutorialStepChanged.Subscribe(std::move(callback));
  return wallet().tutorialChanged.Subscribe(std::move(callback));
}

double ProfileLink::TimeToRegenerateLife() {
  if (PlayerManager* p = Profile()) return p->GetTimeToRegenerateLife();
  return 0;
}

int ProfileLink::CurrencyAmount(CurrencyType type) {
  if (PlayerManager* p = Profile()) {
    Currency* c = p->GetCurrencyType(type);
    return c ? c->GetCurrencyAmount() : 0;
  }
  return wallet().amounts[Slot(type)];
}

engine::Subscription ProfileLink::SubscribeCurrencyChanged(CurrencyType type, std::function<void(int)> callback) {
  if (PlayerManager* p = Profile()) {
    Currency* c = p->GetCurrencyType(type);
    if (!c) return {};
    return c->OnCurrencyAmountChanged.Subscribe([callback](Currency& changed) { callback(changed.GetCurrencyAmount()); });
  }
  return wallet().changed[Slot(type)].Subscribe(std::move(callback));
}

void ProfileLink::SpendCurrency(CurrencyType type, int amount) {
  if (PlayerManager* p = Profile()) {
    p->SpendCurrency(type, amount);
    return;
  }
  int& held = wallet().amounts[Slot(type)];
  // Spending more than is held changes nothing.
  if (amount <= 0 || amount > held) return;
  held -= amount;
  wallet().changed[Slot(type)].Invoke(held);
}

void ProfileLink::AddCurrency(CurrencyType type, int amount) {
  if (PlayerManager* p = Profile()) {
    p->AddCurrency(type, amount);
    return;
  }
  if (amount == 0) return;
  int& held = wallet().amounts[Slot(type)];
  held += amount;
  wallet().changed[Slot(type)].Invoke(held);
}

void ProfileLink::AddLives(int count) {
  if (PlayerManager* p = Profile()) {
    p->AddLives(count);
    return;
  }
  wallet().lives += count;
  wallet().livesChanged.Invoke(wallet().lives);
}

void ProfileLink::UnlockAllLevels() {
  if (PlayerManager* p = Profile()) p->Player().UnlockAllLevels();
}

void ProfileLink::ResetForTests(int artifacts, int gems, int lives) {
  wallet().amounts = {artifacts, gems};
  wallet().lives = lives;
}

void ProfileLink::SetTutorialStep(TutorialStep step) { wallet().tutorialChanged.Invoke(step); }

void ProfileLink::SetLives(int lives) {
  wallet().lives = lives;
  wallet().livesChanged.Invoke(lives);
}

}  // namespace game
