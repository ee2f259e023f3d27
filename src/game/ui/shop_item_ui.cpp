/*
 * Fills a shop entry from an offer and hands the goods to the player when it is bought.
 * RefreshShopItem stores its own copy of the offer, and both buying methods read that copy, so
 * what is given matches the last offer shown. Neither method takes a payment itself.
 */
#include "game/ui/shop_item_ui.h"

#include "engine/scene/clone_map.h"
#include "game/core/sounds.h"
#include "game/core/sprites.h"
#include "game/profile/player_manager.h"
#include "game/ui/component_extensions.h"

namespace game {

void ShopItemUI::Start() {
  // The callback captures this, so the subscription is kept for OnDestroy to drop.
  if (_buyButton) _buyClick = _buyButton->OnClickAction.Subscribe([this] { BuyItem(); });
}

void ShopItemUI::OnDestroy() { _buyClick.Reset(); }

std::string ShopItemUI::Description(const ShopItemOffer& offer) {
  std::string quantity = std::to_string(offer.quantity);
  switch (offer.itemType) {
    case ShopItemType::Lives:
      // A quantity of 1 reads "+1 life", 3 reads "+3 lives".
      return "<color=green>+" + quantity + "</color> " + (offer.quantity == 1 ? "life" : "lives");
    case ShopItemType::Artifacts:
      return "<color=green>+" + quantity + "</color>" + Sprites::GetCurrencySprite(CurrencyType::Artifacts);
    case ShopItemType::GemsPack:
      return "Pack of gems - <color=green>" + quantity + "</color>" + Sprites::GetCurrencySprite(CurrencyType::Gems);
  }
  return "";
}

void ShopItemUI::RefreshShopItem(const ShopItemOffer& shopItemOffer) {
  _currentOffer = shopItemOffer;
  if (_buyButton) _buyButton->Init(_currentOffer.itemsCost);
  if (_offerDescText) _offerDescText->text = Description(_currentOffer);
  if (_icon) _icon->sprite = _currentOffer.icon;
  gameObject().SetActive(true);
}

void ShopItemUI::BuyItem() {
  if (!PlayerManager::Exists()) return;
  PlayerManager& player = *PlayerManager::Instance();
  switch (_currentOffer.itemType) {
    case ShopItemType::Artifacts: player.AddCurrency(CurrencyType::Artifacts, _currentOffer.quantity); break;
    case ShopItemType::Lives: player.AddLives(_currentOffer.quantity); break;
    // Gem packs are given by BuyPremiumItem; returning here also skips the purchase sound.
    default: return;
  }
  Sounds::Play(scene(), Sounds::Purchase);
}

void ShopItemUI::BuyPremiumItem() {
  if (_currentOffer.itemType != ShopItemType::GemsPack || !PlayerManager::Exists()) return;
  PlayerManager::Instance()->AddCurrency(CurrencyType::Gems, _currentOffer.quantity);
  Sounds::Play(scene(), Sounds::Purchase);
}

// Lets a cloned entry point at its own parts instead of the template's; a new reference field
// needs a line here.
void ShopItemUI::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_offerDescText);
  map.Remap(_buyButton);
  map.Remap(_icon);
}

}  // namespace game
