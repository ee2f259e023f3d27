#pragma once
#include <cstdint>

#include "game/core/enums.h"

namespace game {

/// A price: an amount of one currency.
class CurrencyData {
 public:
  CurrencyData(CurrencyType _currencyType, std::int32_t _cost) : currencyType(_currencyType), cost(_cost) {}
  CurrencyType currencyType;
  std::int32_t cost;
  bool operator==(const CurrencyData&) const = default;
};

}  // namespace game
