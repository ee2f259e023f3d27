#pragma once
#include <optional>
#include <string>

#include "game/core/enums.h"

namespace game {

/// Fixed texts and the rich-text sentences shown to the player.
struct GameTexts {
  static constexpr const char* METERS_TEXT = "m";
  static constexpr const char* ROPES_TEXT = "ropes";
  /// One rope: a count of 1 reads in the singular.
  static constexpr const char* ROPE_TEXT = "rope";
  static constexpr const char* POINTS_TEXT = "pts";
  static constexpr const char* LEVEL_COMPLETED_TEXT = "Level Completed!";
  static constexpr const char* LEVEL_FAILED_TEXT = "Level Failed!";
  static constexpr const char* YOU_DIED_TEXT = "You Died!";
  /// Shown while the latest save could not be written.
  static constexpr const char* SAVE_FAILED_TEXT = "Progress can't be saved right now";
  /// The tutorial's word for the release, shown once near the top of the first swing.
  static constexpr const char* RELEASE_TO_FLY_TEXT = "Release to fly";
  /// What ended a failed level, under its result.
  static constexpr const char* FELL_INTO_WATER_TEXT = "Fell into the water";
  static constexpr const char* OUT_OF_TIME_TEXT = "Out of time";
  static constexpr const char* OUT_OF_LINES_TEXT = "Out of lines";
  /// The question before leaving a level in flight for the main menu, and its two answers.
  static constexpr const char* LEAVE_LEVEL_TITLE_TEXT = "Leave the level?";
  static constexpr const char* LEAVE_LEVEL_BODY_TEXT = "You will lose a life.";
  static constexpr const char* LEAVE_TEXT = "Leave";
  static constexpr const char* STAY_TEXT = "Stay";

  static std::string GetLevelLockedText(int prevLevel);
  static std::string GetNextDistanceTargetText(int targetDistance);
  /// The free-run record beside the target and on the end window: "Best 120 m".
  static std::string GetBestDistanceText(int distance);
  static std::string GetSkillLevelText(int level, int maxLevel);
  /// The hint of a tutorial step; no text for the steps that show none.
  static std::optional<std::string> GetTutorialText(TutorialStep currentStep);
  static std::optional<std::string> GetSkillsDescription(SkillType skillType);
  /// The skill's short name, as its card's header shows it.
  static std::string GetSkillTitle(SkillType skillType);
  /// "Collect 15 coins", opening a sentence.
  static std::string GetCollectCoinsText(int coins);
  /// ", collect 12 coins", after a distance goal.
  static std::string GetAlsoCollectCoinsText(int coins);
  /// " within 100 m": where a level without a distance goal ends.
  static std::string GetWithinLengthText(int length);
  static std::string GetReachDistanceText(int distance);
  static std::string GetTimeLimitText(unsigned int time);
  static std::string GetRopesLimitText(int ropes);
};

}  // namespace game
