/*
 * Answers questions about a level's goal and puts it into words. A Distance condition takes
 * precedence over levelLength, and the description text builds on the same length and condition
 * queries.
 */
#include "game/level/level_data.h"

#include "game/core/game_texts.h"
#include "game/core/numeric_extensions.h"

namespace game {

std::string LevelCondition::GetValueDesc() const {
  switch (completionCondition) {
    case LevelCompletionCondition::Coins: return std::to_string(value) + " " + GameTexts::POINTS_TEXT;
    case LevelCompletionCondition::Distance: return std::to_string(value) + " " + GameTexts::METERS_TEXT;
    case LevelCompletionCondition::RopeUseLimit:
      // Singular for exactly 1; 0 and 5 both take the plural.
      return std::to_string(value) + " " + (value == 1 ? GameTexts::ROPE_TEXT : GameTexts::ROPES_TEXT);
    case LevelCompletionCondition::TimeLimit:
      // Clamped before the cast, since -5 as unsigned would become a time of over four billion.
      return NumericExtensions::ConvertToTimeStringMSFormat(static_cast<unsigned int>(std::max(value, 0)));
  }
  return "";
}

std::optional<LevelCondition> LevelData::GetCondition(LevelCompletionCondition condition) const {
  if (const int* v = levelConditionsDict.Find(condition)) return LevelCondition(condition, *v);
  return std::nullopt;
}

int LevelData::GetLevelLength() const {
  const int* distance = levelConditionsDict.Find(LevelCompletionCondition::Distance);
  // Tests whether the condition is there, not its value: Distance 200 with levelLength 500 gives
  // 200.
  return distance ? *distance : levelLength;
}

bool LevelData::DoesLevelHasSpecifiedLength() const {
  if (isInfiniteLevel) return false;
  return levelConditionsDict.Contains(LevelCompletionCondition::Distance) || levelLength != 0;
}

bool LevelData::ShouldShowDistanceDisplayOnLevel() const {
  // Unlike DoesLevelHasSpecifiedLength, this does not look at levelLength.
  return !isInfiniteLevel && !levelConditionsDict.Contains(LevelCompletionCondition::Distance);
}

std::string LevelData::GetConditionsDescriptionText() const {
  // Every condition the level judges is named, coins too; a level that ends at its length without a
  // distance goal says where it ends.
  std::string text;
  // Coins 30 with levelLength 500 gives the collect text and then the within-length text; with
  // Distance 500 instead, the reach text comes first and the coins follow. The pieces are joined
  // with no separator, so each text must bring its own spacing.
  bool distanceGoal = levelConditionsDict.Contains(LevelCompletionCondition::Distance);
  if (distanceGoal) {
    text += GameTexts::GetReachDistanceText(GetLevelLength());
    if (DoesLevelHasCoins()) text += GameTexts::GetAlsoCollectCoinsText(GetCoinsCount());
  } else if (DoesLevelHasCoins()) {
    text += GameTexts::GetCollectCoinsText(GetCoinsCount());
    if (DoesLevelHasSpecifiedLength()) text += GameTexts::GetWithinLengthText(GetLevelLength());
  } else if (DoesLevelHasSpecifiedLength()) {
    text += GameTexts::GetReachDistanceText(GetLevelLength());
  }
  if (DoesLevelHasRopeUseLimit()) text += GameTexts::GetRopesLimitText(GetRopesCount());
  if (DoesLevelHasTimeLimit()) text += GameTexts::GetTimeLimitText(static_cast<unsigned int>(std::max(GetTime(), 0)));
  return text;
}

}  // namespace game
