#include "game/ui/not_enough_currency.h"

#include "game/ui/message.h"
#include "game/ui/popup_window.h"
#include "game/ui/shop_screen.h"

namespace game {

std::string NotEnoughCurrency::TitleText(CurrencyType type) {
  return type == CurrencyType::Gems ? "Not enough gems" : "Not enough artifacts";
}

ShopType NotEnoughCurrency::ShopTabFor(CurrencyType type) {
  // Gems come in the premium packs; artifacts are sold for gems beside the lives.
  return type == CurrencyType::Gems ? ShopType::Premium : ShopType::Misc;
}

void NotEnoughCurrency::Tell(CurrencyType type) {
  YesNoPopupWindow* popup = YesNoPopupWindow::Instance();
  // A second tap while the answer shows asks nothing new.
  if (!popup || popup->IsOpen()) return;
  bool gems = type == CurrencyType::Gems;
  ShopType tab = ShopTabFor(type);
  popup->ShowPopup(Message(
      TitleText(type), gems ? "The shop sells packs of gems." : "The shop sells artifacts for gems.",
      gems ? "Get gems" : "Get artifacts",
      [tab] {
        if (ShopScreen* shop = ShopScreen::Instance()) shop->ShowShopScreen(tab);
      },
      "Close"));
}

}  // namespace game
