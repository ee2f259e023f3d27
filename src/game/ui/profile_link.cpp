#include "game/ui/profile_link.h"

#include <array>

namespace game {
namespace {

// The player profile is not in the game yet. Until it is, the interface keeps a wallet and lives of
// its own in memory, so the widgets and the debug panel behave as they will with the real profile.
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

int ProfileLink::Lives() { return wallet().lives; }

engine::Subscription ProfileLink::SubscribeLivesChanged(std::function<void(int)> callback) {
  return wallet().livesChanged.Subscribe(std::move(callback));
}

engine::Subscription ProfileLink::SubscribeTutorialStepChanged(std::function<void(TutorialStep)> callback) {
  return wallet().tutorialChanged.Subscribe(std::move(callback));
}

double ProfileLink::TimeToRegenerateLife() { return 0; }

int ProfileLink::CurrencyAmount(CurrencyType type) { return wallet().amounts[Slot(type)]; }

engine::Subscription ProfileLink::SubscribeCurrencyChanged(CurrencyType type, std::function<void(int)> callback) {
  return wallet().changed[Slot(type)].Subscribe(std::move(callback));
}

void ProfileLink::SpendCurrency(CurrencyType type, int amount) {
  int& held = wallet().amounts[Slot(type)];
  // Spending more than is held changes nothing.
  if (amount <= 0 || amount > held) return;
  held -= amount;
  wallet().changed[Slot(type)].Invoke(held);
}

void ProfileLink::AddCurrency(CurrencyType type, int amount) {
  if (amount == 0) return;
  int& held = wallet().amounts[Slot(type)];
  held += amount;
  wallet().changed[Slot(type)].Invoke(held);
}

void ProfileLink::AddLives(int count) {
  wallet().lives += count;
  wallet().livesChanged.Invoke(wallet().lives);
}

void ProfileLink::UnlockAllLevels() {}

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
