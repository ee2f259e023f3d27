#pragma once
#include <functional>

#include "engine/core/event.h"
#include "game/core/enums.h"

namespace game {

/// What the interface reads from and asks of the player profile, in one place. Without a profile in
/// the scene it reads 0 and changes nothing.
struct ProfileLink {
  static int Lives();
  /// The most lives the player can hold.
  static int LivesLimit();
  /// Follows every change of the lives; the token unsubscribes (if the profile still exists).
  static engine::Subscription SubscribeLivesChanged(std::function<void(int)> callback);
  static engine::Subscription SubscribeTutorialStepChanged(std::function<void(TutorialStep)> callback);
  /// Seconds until the next life.
  static double TimeToRegenerateLife();
  /// The player's balance of a currency.
  static int CurrencyAmount(CurrencyType type);
  /// Follows the changes of one currency, with its new balance.
  static engine::Subscription SubscribeCurrencyChanged(CurrencyType type, std::function<void(int)> callback);
  static void SpendCurrency(CurrencyType type, int amount);
  static void AddCurrency(CurrencyType type, int amount);
  static void AddLives(int count);
  static void UnlockAllLevels();
};

}  // namespace game
