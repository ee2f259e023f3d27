/*
 * Fills one shop entry from an offer and hands over the goods when it is bought. RefreshShopItem
 * stores the offer and, for lives, the number that still fits; BuyItem pays out from that stored
 * state, so a refresh has to come before a purchase. A change in the player's lives runs the
 * refresh again with the same offer. The two buying methods only add goods and play the sound;
 * neither deducts a price.
 */
#include "game/ui/shop_item_ui.h"

#include "engine/scene/clone_map.h"
#include "game/core/sounds.h"
#include "game/core/sprites.h"
#include "game/profile/player_manager.h"
#include "game/ui/component_extensions.h"
#include "game/ui/profile_link.h"

#include <algorithm>

namespace game {

void ShopItemUI::Start() {
  if (_buyButton) _buyClick = _buyButton->OnClickAction.Subscribe([this] { BuyItem(); });
  // A purchase (or a life coming back) while the shop is open changes what the lives offers can add.
  _livesChanged = ProfileLink::SubscribeLivesChanged([this](int) {
    // Hidden entries are skipped because RefreshShopItem ends by switching the entry on, which
    // would make them appear.
    if (_currentOffer.itemType == ShopItemType::Lives && gameObject().activeSelf()) RefreshShopItem(_currentOffer);
  });
}

// Both callbacks capture this, so they must be dropped before the entry is gone.
void ShopItemUI::OnDestroy() {
  _buyClick.Reset();
  _livesChanged.Reset();
}

ShopItemUI::LivesSale ShopItemUI::LivesOnSale(const ShopItemOffer& offer, int lives, int livesLimit) {
  // Holding more than the limit would make the room negative, so it counts as zero.
  int room = std::max(0, livesLimit - lives);
  int sold = std::min(offer.quantity, room);
  if (sold <= 0 || offer.quantity <= 0) return {0, offer.itemsCost.cost};
  if (sold == offer.quantity) return {sold, offer.itemsCost.cost};
  // The share of the price, rounded down in the player's favour, never free.
  long long share = static_cast<long long>(offer.itemsCost.cost) * sold / offer.quantity;
  // Five lives for 100 with room for two cost 100 * 2 / 5 = 40; one of five for 4 comes to 0 and
  // is raised to 1.
  return {sold, std::max(1, static_cast<int>(share))};
}

std::string ShopItemUI::Description(const ShopItemOffer& offer) {
  std::string quantity = std::to_string(offer.quantity);
  switch (offer.itemType) {
    case ShopItemType::Lives:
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
  // Only this copy gets the reduced quantity and price. The stored offer stays whole, so the next
  // refresh starts again from the full amounts.
  ShopItemOffer shown = _currentOffer;
  bool livesFull = false;
  if (_currentOffer.itemType == ShopItemType::Lives) {
    // Nothing is sold that cannot be had: at the limit the offer says so, with room for fewer it
    // sells those.
    LivesSale sale = LivesOnSale(_currentOffer, ProfileLink::Lives(), ProfileLink::LivesLimit());
    _livesOnSale = sale.lives;
    livesFull = sale.lives == 0;
    if (!livesFull) {
      shown.quantity = sale.lives;
      shown.itemsCost.cost = sale.cost;
    }
  }
  if (_buyButton) {
    _buyButton->Init(shown.itemsCost);
    if (livesFull) _buyButton->SetUnavailable(LIVES_FULL_TEXT);
    // "Lives full" stands alone, without a currency beside it.
    ComponentExtensions::SetActive(_buyButton->_currencyViewData.CurrencyIcon.Get(), !livesFull);
  }
  if (_offerDescText) _offerDescText->text = Description(shown);
  if (_icon) _icon->sprite = _currentOffer.icon;
  gameObject().SetActive(true);
}

void ShopItemUI::BuyItem() {
  if (!PlayerManager::Exists()) return;
  PlayerManager& player = *PlayerManager::Instance();
  switch (_currentOffer.itemType) {
    case ShopItemType::Artifacts: player.AddCurrency(CurrencyType::Artifacts, _currentOffer.quantity); break;
    case ShopItemType::Lives:
      // Returning here also skips the purchase sound.
      if (_livesOnSale <= 0) return;
      player.AddLives(_livesOnSale);
      break;
    // Gem packs end here without giving anything; BuyPremiumItem handles them.
    default: return;
  }
  Sounds::Play(scene(), Sounds::Purchase);
}

void ShopItemUI::BuyPremiumItem() {
  if (_currentOffer.itemType != ShopItemType::GemsPack || !PlayerManager::Exists()) return;
  PlayerManager::Instance()->AddCurrency(CurrencyType::Gems, _currentOffer.quantity);
  Sounds::Play(scene(), Sounds::Purchase);
}

void ShopItemUI::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_offerDescText);
  map.Remap(_buyButton);
  map.Remap(_icon);
}

}  // namespace game
