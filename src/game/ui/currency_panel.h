#pragma once
#include "engine/core/event.h"
#include "game/ui/currency_view_data.h"
#include "game/ui/panel_with_icon_animation.h"

namespace game {

/// The top-bar panel of one currency: its balance, pulsing on every change; a tap toggles the shop.
class CurrencyPanel : public engine::ComponentOf<CurrencyPanel, PanelWithIconAnimation> {
 public:
  CurrencyViewData _currencyViewData;

  const CurrencyViewData& currencyViewData() const { return _currencyViewData; }
  engine::Image* Icon() const override { return _currencyViewData.CurrencyIcon.Get(); }
  /// Artifacts open the shop's misc tab, gems its premium tab.
  ShopType ShopViewType() const override {
    return _currencyViewData.CurrencyType == Enums::CurrencyType::Gems ? ShopType::Premium : ShopType::Misc;
  }

  void Start() override { InitCurrencyPanel(); }
  /// Shows the icon and the balance and follows the currency.
  virtual void InitCurrencyPanel();
  /// Writes the new balance and pulses.
  void RefreshCurrency(int amount);
  void OnDestroy() override { _currencyChanged.Reset(); }
  void RemapReferences(const engine::CloneMap& map) override { _currencyViewData.Remap(map); }

 private:
  engine::Subscription _currencyChanged;
};

}  // namespace game
