/*
 * Holds the inline sprite tags that game texts embed, and maps currencies, skills and level
 * conditions to them. The tags are built once at program start, and the lookups hand out copies.
 * As globals of this source file they may still be empty while another file's globals are being
 * initialised, so texts that use them must be built after that.
 */
#include "game/core/sprites.h"

namespace game {
namespace {
// The name goes in unescaped, so it must not contain a double quote.
std::string Tag(const char* name) { return std::string("<sprite name=\"") + name + "\">"; }
}  // namespace

const std::string Sprites::gemsSprite = Tag("Gems");
const std::string Sprites::artifactsSprite = Tag("Artifacts");
const std::string Sprites::ropeLengthSprite = Tag("Rope");
const std::string Sprites::jumpForcSprite = Tag("Jump");
const std::string Sprites::capeSprite = Tag("Cape");
const std::string Sprites::livesSprite = Tag("Lives");
const std::string Sprites::crackedPlatformsSprite = Tag("CrackedPlatform");
const std::string Sprites::coinsConditionSprite = Tag("Coins");
const std::string Sprites::ropeUseLimitConditionSprite = Tag("RopeUseLimit");
const std::string Sprites::timeLimitConditionSprite = Tag("TimeLimit");
const std::string Sprites::distanceConditionSprite = Tag("Distance");

std::string Sprites::GetCurrencySprite(CurrencyType currencyType) {
  switch (currencyType) {
    case CurrencyType::Gems: return gemsSprite;
    case CurrencyType::Artifacts: return artifactsSprite;
  }
  return "";
}

std::string Sprites::GetSkillIcon(SkillType skillType) {
  switch (skillType) {
    case SkillType::RopeLength: return ropeLengthSprite;
    case SkillType::FirstJumpForce: return jumpForcSprite;
    case SkillType::ReinforcedCrackedPlatforms: return crackedPlatformsSprite;
    case SkillType::Cape: return capeSprite;
    // Has no return of its own, so it shares the lives icon with the case below.
    case SkillType::LivesRegenerationTime:
    case SkillType::LivesLimit: return livesSprite;
  }
  return "";
}

std::string Sprites::GetLevelConditionSprite(LevelCompletionCondition condition) {
  switch (condition) {
    case LevelCompletionCondition::Coins: return coinsConditionSprite;
    case LevelCompletionCondition::Distance: return distanceConditionSprite;
    case LevelCompletionCondition::TimeLimit: return timeLimitConditionSprite;
    case LevelCompletionCondition::RopeUseLimit: return ropeUseLimitConditionSprite;
  }
  // Reached only by a value outside the enumeration; the empty string then adds nothing to the
  // text it is joined to.
  return "";
}

}  // namespace game
