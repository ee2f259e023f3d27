#pragma once
#include <string>
#include <vector>

#include "engine/ui/ui_sheet.h"
#include "game/level/shop_item_offer.h"

namespace game {

/// The two offer lists of the shop.
struct ShopOffers {
  std::vector<ShopItemOffer> misc;
  std::vector<ShopItemOffer> premium;
};

/// Reads the offers from their JSON text, taking icons from `icons`; throws ContentError naming
/// `fileName` and the field.
ShopOffers ParseShopOffers(const std::string& text, const std::string& fileName, const engine::UiSheet& icons);

/// Reads assets/shop/offers.json with the icons of assets/Icons/Shop.json.
ShopOffers LoadShopOffers();

}  // namespace game
