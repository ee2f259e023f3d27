#pragma once
#include <string>

#include "game/core/enums.h"

namespace game {

/// Inline picture tags that the text renderer replaces by icons of the currency sheet.
struct Sprites {
  static const std::string gemsSprite;
  static const std::string artifactsSprite;
  static const std::string ropeLengthSprite;
  static const std::string jumpForcSprite;
  static const std::string capeSprite;
  static const std::string livesSprite;
  static const std::string crackedPlatformsSprite;
  static const std::string coinsConditionSprite;
  static const std::string ropeUseLimitConditionSprite;
  static const std::string timeLimitConditionSprite;
  static const std::string distanceConditionSprite;

  /// The tag of a currency's icon; empty for an unknown value.
  static std::string GetCurrencySprite(CurrencyType currencyType);
  static std::string GetSkillIcon(SkillType skillType);
  static std::string GetLevelConditionSprite(LevelCompletionCondition levelCompletionCondition);
};

}  // namespace game
