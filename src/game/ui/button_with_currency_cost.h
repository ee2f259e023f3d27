#pragma once
#include "engine/core/event.h"
#include "game/core/currency_data.h"
#include "game/ui/button_with_text.h"
#include "game/ui/currency_view_data.h"

namespace game {

/// A button that shows a price, is enabled only while the player can pay it, and takes the price
/// shown when it is clicked. It can be switched to "MAX", where it stays disabled.
class ButtonWithCurrencyCost : public engine::ComponentOf<ButtonWithCurrencyCost, ButtonWithText> {
 public:
  CurrencyViewData _currencyViewData;
  int _currencyCost = 0;

  /// Shows the icon, follows the currency of the price and writes the price.
  void Init();
  /// Takes an amount of a currency as the price.
  void Init(CurrencyType type, int amount);
  void Init(const CurrencyData& currencyData) { Init(currencyData.currencyType, currencyData.cost); }
  /// A new price; leaves the "MAX" state.
  void SetNewCurrencyCost(int cost);
  /// Disables the button for good with the label "MAX".
  void SetUpgradeToMaxLvl();
  /// Disables the button with a label saying why ("Lives full") until a new price is set.
  void SetUnavailable(const std::string& reason);
  /// Enabled exactly when `balance` covers the price, unless maxed out; a price out of reach is drawn
  /// in SHORT_PRICE_COLOR, so the grey button says why before it is tapped.
  void RefreshButtonState(int balance);
  /// The colour of a price the player cannot pay (the level-finished window's "missed" red).
  static constexpr engine::Color SHORT_PRICE_COLOR{0.72f, 0.16f, 0.20f, 1};
  /// Runs the click and, unless the validation says no, spends the price shown at the click.
  std::optional<bool> OnClick() override;
  /// Also answers a tap while the price is out of reach: "Not enough gems".
  void Awake() override;
  bool isMaxedOut() const { return _isMaxedOut; }

  void OnDestroy() override {
    _currencyChanged.Reset();
    _refusedClick.Reset();
  }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  /// Spreads the price label over the button while it states a reason, back to its place for a price.
  void SpreadLabel(bool spread);
  /// Draws the price in SHORT_PRICE_COLOR, or in the label's own colour again.
  void ShowPriceShort(bool shortOfIt);

  bool _isMaxedOut = false;
  bool _watching = false;
  bool _labelSpread = false;
  engine::Vector2 _labelPosition, _labelSize;
  bool _priceShort = false;
  engine::Color _priceColor;
  engine::Subscription _currencyChanged;
  engine::Subscription _refusedClick;
};

}  // namespace game
