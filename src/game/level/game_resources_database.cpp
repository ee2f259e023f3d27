/*
 * Fills the icon maps and the shop offers when the database wakes, and answers static lookups on
 * them and on the level list. The getters go through Instance() and give null or an empty list
 * when there is none, so they can be called before the database exists. LoadIconMaps and
 * RequiredIcons build picture names with the same helpers, which keeps the pictures loaded and the
 * pictures demanded at the start in step. References and level pointers handed out point into the
 * database's own lists, so they hold only while those lists stay unchanged.
 */
#include "game/level/game_resources_database.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "game/core/constants.h"
#include "game/level/shop_offers_loader.h"
#include "game/level/sprites_loader_manager.h"

namespace game {
namespace {
// Takes a pointer to member, so one body serves maps with different key types and the check for a
// missing database is written once.
template <class Map, class Key>
engine::UiSpritePtr Lookup(Map GameResourcesDatabase::*map, Key key) {
  GameResourcesDatabase* db = GameResourcesDatabase::Instance();
  if (!db) return nullptr;
  const engine::UiSpritePtr* sprite = (db->*map).Find(key);
  return sprite ? *sprite : nullptr;
}

/// The picture from the sprites loader; one missing from its sheet is logged and leaves the key out,
/// so lookups say "none" rather than draw nothing.
template <class Map, class Key>
void Put(Map& map, Key key, const std::string& sheet, const std::string& name) {
  // With no loader the map stays empty, so a later LoadIconMaps tries it again.
  SpritesLoaderManager* loader = SpritesLoaderManager::Instance();
  if (!loader) return;
  // Caught for each key, so one missing picture does not stop the rest of the sheet from loading.
  try {
    map.Set(key, loader->LoadSprite(std::string(Constants::RESOURCES_ICONS_FOLDER_NAME), name, sheet));
  } catch (const std::runtime_error& e) {
    engine::Log::Error(std::string("[GameResourcesDatabase] ") + e.what());
  }
}

// A static list, because the getters return references that must outlive the call.
const std::vector<ShopItemOffer>& NoOffers() {
  static const std::vector<ShopItemOffer> none;
  return none;
}
}  // namespace

void GameResourcesDatabase::Awake() {
  Singleton<GameResourcesDatabase>::Awake();
  if (!IsInstance() || !loadAuthoredContent) return;
  LoadIconMaps();
  // Both lists must be empty: a test that authors one premium offer and no others keeps exactly
  // that, and the file is not read.
  if (_shopItemOffers.empty() && _premiumShopItemOffers.empty()) {
    ShopOffers offers = LoadShopOffers();
    _shopItemOffers = std::move(offers.misc);
    _premiumShopItemOffers = std::move(offers.premium);
  }
}

namespace {
std::string StateIconName(LevelState state) { return "Level" + Enums::GetEnumName(state); }
std::string StateFrameName(LevelState state) { return "Frame" + Enums::GetEnumName(state); }
std::string BoostIconName(BoostType boost) { return "Boost" + Enums::GetEnumName(boost); }
// "None" has no picture.
std::vector<BoostType> PicturedBoosts() {
  // Leaving None out here keeps it from both the loading and the list of required pictures.
  std::vector<BoostType> boosts;
  for (BoostType boost : Enums::GetEnumValues<BoostType>())
    if (boost != BoostType::None) boosts.push_back(boost);
  return boosts;
}
}  // namespace

void GameResourcesDatabase::LoadIconMaps() {
  // Icons and frames are filled as a pair: if either map already has an entry, neither is loaded.
  if (_levelStateIcons.empty() && _levelStateFrames.empty()) {
    for (LevelState state : Enums::GetEnumValues<LevelState>()) {
      Put(_levelStateIcons, state, "LevelStates", StateIconName(state));
      Put(_levelStateFrames, state, "LevelStates", StateFrameName(state));
    }
  }
  if (_levelConditionsIcons.empty())
    for (auto condition : Enums::GetEnumValues<LevelCompletionCondition>())
      Put(_levelConditionsIcons, condition, std::string(Constants::CURRENCY_ATLAS_NAME), Enums::GetEnumName(condition));
  if (_boostIcons.empty())
    for (BoostType boost : PicturedBoosts()) Put(_boostIcons, boost, "Boosts", BoostIconName(boost));
}

// Uses no instance, so it can be called before the database wakes.
std::vector<std::pair<std::string, std::vector<std::string>>> GameResourcesDatabase::RequiredIcons() {
  std::vector<std::string> states, boosts, atlas;
  for (LevelState state : Enums::GetEnumValues<LevelState>()) {
    states.push_back(StateIconName(state));
    states.push_back(StateFrameName(state));
  }
  for (BoostType boost : PicturedBoosts()) boosts.push_back(BoostIconName(boost));
  for (auto condition : Enums::GetEnumValues<LevelCompletionCondition>())
    atlas.push_back(Enums::GetEnumName(condition));
  // The currency widgets ask for the currencies' pictures by name.
  for (auto currency : Enums::GetEnumValues<CurrencyType>()) atlas.push_back(Enums::GetEnumName(currency));
  // Conditions and currencies share one sheet and so one list; a name found in both enums appears
  // twice.
  return {{"LevelStates", states}, {"Boosts", boosts}, {std::string(Constants::CURRENCY_ATLAS_NAME), atlas}};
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
  // Both arms are existing vectors, so this returns a reference without a copy; a temporary in
  // either arm would leave it dangling.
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
