/*
 * Turns a skill's level and switch into its value: with base 10 and step 2, level 3 gives 16 while
 * switched on and 10 while off.
 */
#include "game/profile/skill.h"

#include "game/core/constants.h"
#include "game/core/game_texts.h"

namespace game {

CurrencyData Skill::GetUpgradeCost() const {
  // Priced by the level held now: 0 at level 0, three base costs at level 3.
  return CurrencyData(CurrencyType::Artifacts, Level * Constants::SKILLS_UPGRADE_BASE_COST);
}

std::optional<std::string> Skill::GetSkillDesc() const { return GameTexts::GetSkillsDescription(_skillType); }

float Skill::ScaledValue() const {
  if (IsUnlocked() && IsActive()) return skillData.baseValue + skillData.upgradeFactorValue * static_cast<float>(Level);
  return skillData.baseValue;
}

engine::Vector2 FirstJumpForce::GetVectorValue() const {
  if (IsUnlocked() && IsActive())
    return skillData.vectorBaseValue + skillData.vectorUpgradeFactorValue * static_cast<float>(Level);
  return skillData.vectorBaseValue;
}

}  // namespace game
