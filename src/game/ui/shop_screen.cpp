/*
 * Runs the shop's tabs and fills them with offers. Tab buttons and outside callers all meet in
 * SwitchShopType, which picks the view, refreshes its entries and then turns the screen on. Misc
 * entries are cloned from a template when needed and reused later, while premium entries are fixed
 * and must match the offers in number.
 */
#include "game/ui/shop_screen.h"

#include <stdexcept>

#include "engine/scene/scene.h"
#include "game/level/game_resources_database.h"
#include "game/ui/button_extensions.h"
#include "game/ui/component_extensions.h"

namespace game {

void ShopScreen::Start() {
  // The template only serves for cloning; RefreshShopItem switches each clone on.
  ComponentExtensions::SetActive(_shopItemUITemplate.Get(), false);
  std::vector<engine::Button*> tabs;
  for (auto& button : _shopTypeButtons) tabs.push_back(button.Get());
  ButtonExtensions::InitButtonsWithEnumType<ShopType>(&tabs, [this](ShopType type) { SwitchShopType(type); });
  ButtonExtensions::RegisterButton(_backButton.Get(), [this] { OnBack(); });
}

void ShopScreen::SwitchShopScreenState(ShopType shopType) {
  // When the shop is on, the requested tab is ignored.
  if (gameObject().activeSelf()) {
    OnBack();
    return;
  }
  SwitchShopType(shopType);
}

void ShopScreen::SwitchShopType(ShopType shopType) {
  _currentShopType = shopType;
  if (_miscShopView) _miscShopView->SetActive(shopType == ShopType::Misc);
  if (_premiumShopView) _premiumShopView->SetActive(shopType == ShopType::Premium);
  // The open tab's button stops responding. Index and enum value are compared, so the buttons must
  // follow ShopType's order.
  for (std::size_t i = 0; i < _shopTypeButtons.size(); ++i)
    if (_shopTypeButtons[i]) _shopTypeButtons[i]->interactable = static_cast<std::size_t>(shopType) != i;
  if (shopType == ShopType::Premium)
    RefreshPremiumShop();
  else
    RefreshMiscShop();
  TurnOnScreen();
}

void ShopScreen::RefreshMiscShop() {
  // Hiding all entries first keeps leftovers out of sight: with 5 entries and 3 offers, entries 3
  // and 4 stay hidden.
  for (auto& entry : _shopItems) ComponentExtensions::SetActive(entry.Get(), false);
  const auto& offers = GameResourcesDatabase::GetShopOffers();
  for (std::size_t i = 0; i < offers.size(); ++i) {
    // True only when the existing entries have run out; the clone appended becomes element i.
    if (i == _shopItems.size()) {
      if (!_shopItemUITemplate) break;
      ShopItemUI* entry = scene().Instantiate(*_shopItemUITemplate, _shopItemUITemplate->gameObject().parent());
      entry->gameObject().name = "ShopItemUI" + std::to_string(i);
      _shopItems.emplace_back(entry);
    }
    if (_shopItems[i]) _shopItems[i]->RefreshShopItem(offers[i]);
  }
}

void ShopScreen::RefreshPremiumShop() {
  const auto& offers = GameResourcesDatabase::GetPremiumShopOffers();
  if (offers.size() != _premiumShopItemsUI.size())
    throw std::invalid_argument("RefreshPremiumShop -- Inappropriate amount of ShopItemOffer or ShopItemUI");
  for (std::size_t i = 0; i < offers.size(); ++i)
    if (_premiumShopItemsUI[i]) _premiumShopItemsUI[i]->RefreshShopItem(offers[i]);
}

}  // namespace game
