#include "game/level/game_resources_database.h"

#include "engine/ui/ui_sheet.h"
#include "game/level/shop_offers_loader.h"

namespace game {
namespace {
template <class Map, class Key>
engine::UiSpritePtr Lookup(Map GameResourcesDatabase::*map, Key key) {
  GameResourcesDatabase* db = GameResourcesDatabase::Instance();
  if (!db) return nullptr;
  const engine::UiSpritePtr* sprite = (db->*map).Find(key);
  return sprite ? *sprite : nullptr;
}

template <class Map, class Key>
void Put(Map& map, Key key, engine::UiSpritePtr sprite) {
  // A picture missing from a sheet leaves the key out, so lookups say "none" rather than draw nothing.
  if (sprite) map.Set(key, std::move(sprite));
}

const std::vector<ShopItemOffer>& NoOffers() {
  static const std::vector<ShopItemOffer> none;
  return none;
}
}  // namespace

void GameResourcesDatabase::Awake() {
  Singleton<GameResourcesDatabase>::Awake();
  if (!IsInstance() || !loadAuthoredContent) return;
  LoadIconMaps();
  if (_shopItemOffers.empty() && _premiumShopItemOffers.empty()) {
    ShopOffers offers = LoadShopOffers();
    _shopItemOffers = std::move(offers.misc);
    _premiumShopItemOffers = std::move(offers.premium);
  }
}

void GameResourcesDatabase::LoadIconMaps() {
  if (_levelStateIcons.empty() && _levelStateFrames.empty()) {
    static const engine::UiSheet states = engine::UiSheet::Load("Icons/LevelStates.json");
    for (LevelState state : Enums::GetEnumValues<LevelState>()) {
      Put(_levelStateIcons, state, states.Find("Level" + Enums::GetEnumName(state)));
      Put(_levelStateFrames, state, states.Find("Frame" + Enums::GetEnumName(state)));
    }
  }
  if (_levelConditionsIcons.empty()) {
    static const engine::UiSheet currencies = engine::UiSheet::Load("Icons/CurrencyAtlas.json");
    for (auto condition : Enums::GetEnumValues<LevelCompletionCondition>())
      Put(_levelConditionsIcons, condition, currencies.Find(Enums::GetEnumName(condition)));
  }
  if (_boostIcons.empty()) {
    static const engine::UiSheet boosts = engine::UiSheet::Load("Icons/Boosts.json");
    for (BoostType boost : Enums::GetEnumValues<BoostType>())
      Put(_boostIcons, boost, boosts.Find("Boost" + Enums::GetEnumName(boost)));
  }
}

engine::UiSpritePtr GameResourcesDatabase::GetLevelStateIcon(LevelState levelState) {
  return Lookup(&GameResourcesDatabase::_levelStateIcons, levelState);
}

engine::UiSpritePtr GameResourcesDatabase::GetLevelStateFrame(LevelState levelState) {
  return Lookup(&GameResourcesDatabase::_levelStateFrames, levelState);
}

engine::UiSpritePtr GameResourcesDatabase::GetLevelConditionIcon(LevelCompletionCondition condition) {
  return Lookup(&GameResourcesDatabase::_levelConditionsIcons, condition);
}

engine::UiSpritePtr GameResourcesDatabase::GetBoostIcon(BoostType boostType) {
  return Lookup(&GameResourcesDatabase::_boostIcons, boostType);
}

const LevelData* GameResourcesDatabase::GetLevelData(int id) {
  GameResourcesDatabase* db = Instance();
  if (!db) return nullptr;
  for (const auto& level : db->_levelsData)
    if (level.levelID == id) return &level;
  return nullptr;
}

const std::vector<LevelData>& GameResourcesDatabase::GetAllLevelsData() {
  static const std::vector<LevelData> none;
  GameResourcesDatabase* db = Instance();
  return db ? db->_levelsData : none;
}

const std::vector<ShopItemOffer>& GameResourcesDatabase::GetShopOffers() {
  GameResourcesDatabase* db = Instance();
  return db ? db->_shopItemOffers : NoOffers();
}

const std::vector<ShopItemOffer>& GameResourcesDatabase::GetPremiumShopOffers() {
  GameResourcesDatabase* db = Instance();
  return db ? db->_premiumShopItemOffers : NoOffers();
}

}  // namespace game
