#include "game/ui/shop_screen.h"

#include "engine/scene/game_object.h"

namespace game {

void ShopScreen::SwitchShopScreenState(ShopType shopType) {
  if (gameObject().activeSelf()) {
    TurnOffScreen();
    return;
  }
  currentTab = shopType;
  TurnOnScreen();
}

}  // namespace game
