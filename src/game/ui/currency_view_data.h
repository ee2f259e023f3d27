#pragma once
#include <cstdint>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/enums.h"

namespace engine {
class CloneMap;
}

namespace game {

/// A label and an icon that show an amount of one currency.
struct CurrencyViewData {
  Enums::CurrencyType CurrencyType = Enums::CurrencyType::Artifacts;
  engine::Ref<engine::Label> CurrencyValueText;
  engine::Ref<engine::Image> CurrencyIcon;

  /// Gives the icon the currency's picture.
  void SetCurrencyIcon();
  /// Writes a price: "2 500", followed by the currency's sprite tag when there is no icon image.
  void RefreshCurrencyValueText(std::int64_t currencyAmount);
  /// Writes a balance: plain digits, no separators, no tag.
  void RefreshBalanceText(std::int64_t balance);
  void Remap(const engine::CloneMap& map);
};

}  // namespace game
