/*
 * Builds the constants whose values are not given inside the class, and the skill table, which is
 * constructed on its first request and then shared by reference.
 */
#include "game/core/constants.h"

namespace game {

const engine::WaitForSeconds Constants::HALF_SECOND_INTERVAL{0.5f};
const engine::WaitForSecondsRealtime Constants::TUTORIAL_STEP_DELAY{0.65f};
const CurrencyData Constants::BOOSTS_ACTIVATION_COST{CurrencyType::Gems, 5};
const CurrencyData Constants::SKILL_COST{CurrencyType::Artifacts, 300};

const std::map<SkillType, SkillData>& Constants::SKILLS_DATA() {
  // A scalar or a vector base picks the SkillData constructor. LivesRegenerationTime starts at
  // 300, and five levels of -20 bring it to 200.
  static const std::map<SkillType, SkillData> data{
      {SkillType::RopeLength, SkillData(5, 3.0f, 0.5f)},
      {SkillType::FirstJumpForce, SkillData(3, engine::Vector2{0.75f, 1.0f}, engine::Vector2{0.1f, 0.05f})},
      {SkillType::ReinforcedCrackedPlatforms, SkillData(1, 0.0f, 0.0f)},
      {SkillType::Cape, SkillData(1, 0.0f, 0.0f)},
      {SkillType::LivesRegenerationTime, SkillData(5, 300.0f, -20.0f)},
      {SkillType::LivesLimit, SkillData(5, 10.0f, 1.0f)},
  };
  return data;
}

}  // namespace game
