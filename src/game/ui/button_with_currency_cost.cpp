#include "game/ui/button_with_currency_cost.h"

#include "game/ui/not_enough_currency.h"
#include "game/ui/profile_link.h"

namespace game {

void ButtonWithCurrencyCost::Init() {
  _currencyViewData.SetCurrencyIcon();
  _currencyChanged = ProfileLink::SubscribeCurrencyChanged(_currencyViewData.CurrencyType,
                                                           [this](int balance) { RefreshButtonState(balance); });
  _watching = true;
  SetNewCurrencyCost(_currencyCost);
}

void ButtonWithCurrencyCost::Init(CurrencyType type, int amount) {
  _isMaxedOut = false;
  _currencyCost = amount;
  _currencyViewData.CurrencyType = type;
  Init();
}

void ButtonWithCurrencyCost::SetNewCurrencyCost(int cost) {
  _currencyCost = cost;
  _isMaxedOut = false;
  _currencyViewData.RefreshCurrencyValueText(cost);
  if (_watching) RefreshButtonState(ProfileLink::CurrencyAmount(_currencyViewData.CurrencyType));
}

void ButtonWithCurrencyCost::Awake() {
  ButtonWithText::Awake();
  if (engine::Button* button = Button())
    _refusedClick = button->onRefusedClick.Subscribe([this] {
      if (!_isMaxedOut && ProfileLink::CurrencyAmount(_currencyViewData.CurrencyType) < _currencyCost)
        NotEnoughCurrency::Tell(_currencyViewData.CurrencyType);
    });
}

void ButtonWithCurrencyCost::SetUpgradeToMaxLvl() { SetUnavailable("MAX"); }

void ButtonWithCurrencyCost::SetUnavailable(const std::string& reason) {
  _isMaxedOut = true;
  ChangeInteractableState(false);
  if (_currencyViewData.CurrencyValueText) _currencyViewData.CurrencyValueText->text = reason;
}

void ButtonWithCurrencyCost::RefreshButtonState(int balance) {
  if (_isMaxedOut) return;
  ChangeInteractableState(balance >= _currencyCost);
}

std::optional<bool> ButtonWithCurrencyCost::OnClick() {
  // The click action may set the next price; this click costs the one shown.
  int price = _currencyCost;
  std::optional<bool> result = ButtonWithText::OnClick();
  if (result.has_value() && !*result) return false;
  ProfileLink::SpendCurrency(_currencyViewData.CurrencyType, price);
  return true;
}

void ButtonWithCurrencyCost::RemapReferences(const engine::CloneMap& map) {
  ButtonWithText::RemapReferences(map);
  _currencyViewData.Remap(map);
}

}  // namespace game
