/*
 * Builds the skill object whose class matches a type and fills it from the tuning table; code that
 * casts a Skill down to its class relies on that match.
 */
#include "game/profile/skills_factory.h"

#include "game/core/constants.h"

namespace game {

std::unique_ptr<Skill> SkillsFactory::CreateSkillInstance(SkillType skillType) {
  return CreateSkillInstance(skillType, 0, true);
}

std::unique_ptr<Skill> SkillsFactory::CreateSkillInstance(SkillType skillType, int level, bool isActive) {
  // A type without tuning is an error of the build: at() throws.
  const SkillData& data = Constants::SKILLS_DATA().at(skillType);
  switch (skillType) {
    case SkillType::RopeLength: return std::make_unique<RopeLength>(level, isActive, data);
    case SkillType::FirstJumpForce: return std::make_unique<FirstJumpForce>(level, isActive, data);
    case SkillType::ReinforcedCrackedPlatforms:
      return std::make_unique<ReinforcedCrackedPlatforms>(level, isActive, data);
    case SkillType::Cape: return std::make_unique<Cape>(level, isActive, data);
    case SkillType::LivesRegenerationTime: return std::make_unique<LivesRegenerationTime>(level, isActive, data);
    case SkillType::LivesLimit: return std::make_unique<LivesLimit>(level, isActive, data);
  }
  // Reached only by a value that has tuning but no case above, since at() has already thrown for
  // one without.
  return nullptr;
}

}  // namespace game
