#pragma once
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/button.h"
#include "game/core/enums.h"
#include "game/ui/screen.h"
#include "game/ui/shop_item_ui.h"

namespace game {

/// The shop: a misc tab of lives and artifacts for currency and a premium tab of gem packs.
class ShopScreen : public Screen<ShopScreen> {
 public:
  engine::Ref<engine::Button> _backButton;
  /// Button i opens the tab of ShopType value i.
  std::vector<engine::Ref<engine::Button>> _shopTypeButtons;
  engine::Ref<ShopItemUI> _shopItemUITemplate;
  std::vector<engine::Ref<ShopItemUI>> _premiumShopItemsUI;
  engine::Ref<engine::GameObject> _miscShopView;
  engine::Ref<engine::GameObject> _premiumShopView;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_backButton", _backButton);
    required.Add("_shopTypeButtons", _shopTypeButtons);
    required.Add("_shopItemUITemplate", _shopItemUITemplate);
    required.Add("_premiumShopItemsUI", _premiumShopItemsUI);
    required.Add("_miscShopView", _miscShopView);
    required.Add("_premiumShopView", _premiumShopView);
  }

  ShopType _currentShopType = ShopType::Misc;

  void Start() override;
  /// Opens the shop on that tab.
  void ShowShopScreen(ShopType shopType) { SwitchShopType(shopType); }
  /// Closes the shop when it is on, otherwise opens it on `shopType`'s tab.
  void SwitchShopScreenState(ShopType shopType);
  void OnBack() override { TurnOffScreen(); }

  const std::vector<engine::Ref<ShopItemUI>>& shopItems() const { return _shopItems; }

 private:
  void SwitchShopType(ShopType shopType);
  void RefreshMiscShop();
  void RefreshPremiumShop();
  std::vector<engine::Ref<ShopItemUI>> _shopItems;
};

}  // namespace game
