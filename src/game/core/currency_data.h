#pragma once
#include <cstdint>

#include "game/core/enums.h"

namespace game {

/// A price: an amount of one currency.
class CurrencyData {
 public:
  CurrencyData(CurrencyType currencyType_, std::int32_t cost_) : currencyType(currencyType_), cost(cost_) {}
  CurrencyType currencyType;
  std::int32_t cost;
  bool operator==(const CurrencyData&) const = default;
};

}  // namespace game
