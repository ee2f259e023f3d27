/*
 * Builds the sentences shown to the player by joining fixed words, numbers and rich-text colour
 * tags, with no state of its own. The level goal texts are pieces of one sentence: an opener such
 * as "Collect" or "Reach" comes first, and pieces that begin with a space or comma are appended to
 * it. Icon tags come from static strings in Sprites, so calls made while other statics are still
 * being initialised may read them too early.
 */
#include "game/core/game_texts.h"

#include "game/core/numeric_extensions.h"
#include "game/core/sprites.h"

namespace game {
using std::to_string;

std::string GameTexts::GetLevelLockedText(int prevLevel) {
  return "Complete Level <color=green>" + to_string(prevLevel) + "</color> to unlock!";
}

std::string GameTexts::GetNextDistanceTargetText(int targetDistance) {
  return "Can you reach <color=orange>" + to_string(targetDistance) + "</color> m?";
}

std::string GameTexts::GetBestDistanceText(int distance) { return "Best " + to_string(distance) + " " + METERS_TEXT; }

// Only the current level is coloured: level 2 of 5 reads "Level 2/5".
std::string GameTexts::GetSkillLevelText(int level, int maxLevel) {
  return "<b>Level</b> <color=orange>" + to_string(level) + "</color>/" + to_string(maxLevel);
}

std::optional<std::string> GameTexts::GetTutorialText(TutorialStep currentStep) {
  switch (currentStep) {
    case TutorialStep::Step2Jump: return "Tap to jump";
    case TutorialStep::Step3ThrowLine: return "Tap and Hold to throw line";
    // Empty optional rather than an empty string, so a caller can tell that there is nothing to
    // show.
    default: return std::nullopt;
  }
}

std::optional<std::string> GameTexts::GetSkillsDescription(SkillType skillType) {
  switch (skillType) {
    case SkillType::RopeLength: return "Longer" + Sprites::ropeLengthSprite;
    case SkillType::FirstJumpForce: return "Stronger jump from start" + Sprites::jumpForcSprite;
    case SkillType::ReinforcedCrackedPlatforms: return "Less crushed platforms" + Sprites::crackedPlatformsSprite;
    case SkillType::Cape: return "Less gravity" + Sprites::capeSprite;
    case SkillType::LivesRegenerationTime: return "Faster" + Sprites::livesSprite + " regeneration";
    case SkillType::LivesLimit: return "Max" + Sprites::livesSprite + " limit increased";
  }
  // Reached only by a value outside the cases above; without a default label, compilers can warn
  // when a new skill has no text.
  return std::nullopt;
}

std::string GameTexts::GetSkillTitle(SkillType skillType) {
  // Short enough for a card's header; the description beneath says what the skill does.
  switch (skillType) {
    case SkillType::RopeLength: return "Long Rope";
    case SkillType::FirstJumpForce: return "Big Jump";
    case SkillType::ReinforcedCrackedPlatforms: return "Sturdy Planks";
    case SkillType::Cape: return "Cape";
    case SkillType::LivesRegenerationTime: return "Quick Lives";
    case SkillType::LivesLimit: return "More Lives";
  }
  return "";
}

// Only exactly 1 takes the singular, so 0 gives "0 coins".
std::string GameTexts::GetCollectCoinsText(int coins) {
  return "Collect <color=orange>" + to_string(coins) + "</color> " + (coins == 1 ? "coin" : "coins") +
         Sprites::coinsConditionSprite;
}

std::string GameTexts::GetAlsoCollectCoinsText(int coins) {
  return ", collect <color=orange>" + to_string(coins) + "</color> " + (coins == 1 ? "coin" : "coins") +
         Sprites::coinsConditionSprite;
}

// The leading space joins this to the preceding piece without the caller adding one.
std::string GameTexts::GetWithinLengthText(int length) {
  return " within <color=orange>" + to_string(length) + "</color> " + METERS_TEXT;
}

std::string GameTexts::GetReachDistanceText(int distance) {
  return "Reach <color=orange>" + to_string(distance) + "</color>" + METERS_TEXT + Sprites::distanceConditionSprite;
}

std::string GameTexts::GetTimeLimitText(unsigned int time) {
  // Below an hour the limit shows as minutes and seconds: 75 gives "01:15".
  return " in <color=orange>" + NumericExtensions::ConvertToTimeStringAuto(time) + "</color>" +
         Sprites::timeLimitConditionSprite;
}

// The wording is a strict bound: 5 tells the player that at most 4 ropes may be used.
std::string GameTexts::GetRopesLimitText(int ropes) {
  return " using less than <color=orange>" + to_string(ropes) + "</color>" + Sprites::ropeUseLimitConditionSprite;
}

}  // namespace game
