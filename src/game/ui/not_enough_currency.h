#pragma once
#include <string>

#include "game/core/enums.h"

namespace game {

/// The answer to a tap on something the player cannot afford: "Not enough gems" (or artifacts),
/// with a button to the shop's tab that sells that currency.
struct NotEnoughCurrency {
  static std::string TitleText(CurrencyType type);
  /// The shop's tab that sells the currency.
  static ShopType ShopTabFor(CurrencyType type);
  /// Shows the answer, unless one is already up.
  static void Tell(CurrencyType type);
};

}  // namespace game
