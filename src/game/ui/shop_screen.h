#pragma once
#include "game/core/enums.h"
#include "game/ui/screen.h"

namespace game {

/// The shop. Least form: it opens on a tab and closes; its offers come with the shop's own screen.
class ShopScreen : public Screen<ShopScreen> {
 public:
  /// Closes the shop when it is on, otherwise opens it on `shopType`'s tab.
  void SwitchShopScreenState(ShopType shopType);
  void OnBack() override { TurnOffScreen(); }

  ShopType currentTab = ShopType::Misc;
};

}  // namespace game
