#pragma once
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/level/shop_item_offer.h"
#include "game/ui/button_with_currency_cost.h"

namespace game {

/// One shop entry. Misc entries sell through a price button; premium entries have a control of
/// their own that calls BuyPremiumItem.
class ShopItemUI : public engine::ComponentOf<ShopItemUI> {
 public:
  engine::Ref<engine::Label> _offerDescText;
  engine::Ref<ButtonWithCurrencyCost> _buyButton;
  engine::Ref<engine::Image> _icon;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_offerDescText", _offerDescText);
    required.Add("_icon", _icon);
  }

  void Start() override;
  void OnDestroy() override;
  /// Shows the offer, prices the button and shows the entry.
  void RefreshShopItem(const ShopItemOffer& shopItemOffer);
  /// Gives a gem pack.
  void BuyPremiumItem();

  /// The entry's text for an offer; empty for a type the shop does not describe.
  static std::string Description(const ShopItemOffer& offer);
  /// The label of a lives offer while the player holds as many as they can.
  static constexpr const char* LIVES_FULL_TEXT = "Lives full";
  /// How many of a lives offer's lives fit under the limit now, and what they cost: an offer that
  /// would add fewer than it says sells those at their share of its price.
  struct LivesSale {
    int lives = 0;
    int cost = 0;
  };
  static LivesSale LivesOnSale(const ShopItemOffer& offer, int lives, int livesLimit);
  const ShopItemOffer& currentOffer() const { return _currentOffer; }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  /// The price button's click action; the button then takes the price.
  void BuyItem();
  ShopItemOffer _currentOffer;
  /// The lives the button sells now (a lives offer only).
  int _livesOnSale = 0;
  engine::Subscription _buyClick;
  engine::Subscription _livesChanged;
};

}  // namespace game
