#include "game/profile/currency.h"

#include <algorithm>
#include <limits>

namespace game {

void Currency::AddCurrency(std::int32_t amount) {
  // Kept inside 32 bits: an overflow would wrap a rich player to a debt.
  std::int64_t sum = std::int64_t(_currencyAmount) + amount;
  _currencyAmount = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                       std::numeric_limits<std::int32_t>::max()));
  if (amount != 0) OnCurrencyAmountChanged.Invoke(*this);
}

bool Currency::SpendCurrency(std::int32_t amount) {
  if (!HasEnoughCurrency(amount)) return false;
  AddCurrency(amount == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -amount);
  return true;
}

}  // namespace game
