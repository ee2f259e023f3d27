#pragma once
#include <string>
#include <vector>

#include "engine/ui/ui_sprite.h"
#include "game/core/currency_data.h"
#include "game/core/enums.h"
#include "game/core/ordered_map.h"
#include "game/core/singleton.h"
#include "game/level/level_data.h"
#include "game/level/shop_item_offer.h"

namespace game {

using LevelStateIcon = OrderedMap<LevelState, engine::UiSpritePtr>;
using LevelStateFrames = OrderedMap<LevelState, engine::UiSpritePtr>;
using LevelConditionsIcons = OrderedMap<LevelCompletionCondition, engine::UiSpritePtr>;
using BoostIcons = OrderedMap<BoostType, engine::UiSpritePtr>;

/// Holds the authored content: campaign levels, shop offers and icon maps. Never changed at run time.
class GameResourcesDatabase : public Singleton<GameResourcesDatabase> {
 public:
  LevelStateIcon _levelStateIcons;
  LevelStateFrames _levelStateFrames;
  LevelConditionsIcons _levelConditionsIcons;
  std::vector<LevelData> _levelsData;
  std::vector<ShopItemOffer> _shopItemOffers;
  std::vector<ShopItemOffer> _premiumShopItemOffers;
  BoostIcons _boostIcons;
  /// Fill what is still empty from the asset files when the database wakes (tests author their own).
  bool loadAuthoredContent = true;

  /// Reads the icon maps from their sheets and the offers from assets/shop/offers.json, each only
  /// when it is still empty; a broken offers file throws ContentError.
  void Awake() override;

  /// The sprite of the state, condition or boost; null when the map lacks it.
  static engine::UiSpritePtr GetLevelStateIcon(LevelState levelState);
  static engine::UiSpritePtr GetLevelStateFrame(LevelState levelState);
  static engine::UiSpritePtr GetLevelConditionIcon(LevelCompletionCondition condition);
  static engine::UiSpritePtr GetBoostIcon(BoostType boostType);
  /// The first level in list order with this number, or null.
  static const LevelData* GetLevelData(int id);
  static const std::vector<LevelData>& GetAllLevelsData();
  static const std::vector<ShopItemOffer>& GetShopOffers();
  static const std::vector<ShopItemOffer>& GetPremiumShopOffers();

  /// The maps as the icon sheets draw them: "Level"/"Frame" + state, the condition's name, "Boost" + boost.
  void LoadIconMaps();

  /// The pictures the maps and the currency widgets take, by sheet of Icons/ ("LevelStates", "Boosts",
  /// "CurrencyAtlas"): the game cannot be played without them, so the start checks they are there.
  static std::vector<std::pair<std::string, std::vector<std::string>>> RequiredIcons();
};

}  // namespace game
