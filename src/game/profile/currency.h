#pragma once
#include <cstdint>

#include "engine/core/event.h"
#include "game/core/enums.h"

namespace game {

/// An amount of one currency held by the profile; widgets follow it through OnCurrencyAmountChanged.
class Currency {
 public:
  virtual ~Currency() = default;

  /// Raised after the amount changed by a non-zero amount.
  engine::Event<Currency&> OnCurrencyAmountChanged;

  game::CurrencyType CurrencyType() const { return _currencyType; }

  virtual void AddCurrency(std::int32_t amount);
  /// Spends when enough is held; otherwise changes nothing and returns false.
  virtual bool SpendCurrency(std::int32_t amount);
  virtual bool HasEnoughCurrency(std::int32_t amount) const { return _currencyAmount >= amount; }

  std::int32_t GetCurrencyAmount() const { return _currencyAmount; }
  /// Replaces the amount; raises no event.
  void SetNewCurrencyAmount(std::int32_t currencyAmount) { _currencyAmount = currencyAmount; }

 protected:
  Currency(std::int32_t currencyAmount, game::CurrencyType type)
      : _currencyType(type), _currencyAmount(currencyAmount) {}

 private:
  game::CurrencyType _currencyType;
  std::int32_t _currencyAmount;
};

class Artifacts : public Currency {
 public:
  explicit Artifacts(std::int32_t currencyAmount) : Currency(currencyAmount, CurrencyType::Artifacts) {}
};

class Gems : public Currency {
 public:
  explicit Gems(std::int32_t currencyAmount) : Currency(currencyAmount, CurrencyType::Gems) {}
};

}  // namespace game
