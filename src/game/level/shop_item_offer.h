#pragma once
#include <string>

#include "engine/ui/ui_sprite.h"
#include "game/core/currency_data.h"
#include "game/core/enums.h"

namespace game {

/// One offer of the shop: what it gives, how much, and its price on the misc tab.
struct ShopItemOffer {
  std::string name;
  engine::UiSpritePtr icon;
  ShopItemType itemType = ShopItemType::Lives;
  CurrencyData itemsCost{CurrencyType::Gems, 0};
  int quantity = 0;

  /// "Gems Pack [100]": how the offer reads in the authored list.
  void SetOfferName() { name = Enums::GetPrettyEnumName(itemType) + " [" + std::to_string(quantity) + "]"; }
};

}  // namespace game
