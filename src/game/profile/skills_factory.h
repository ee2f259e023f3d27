#pragma once
#include <memory>

#include "game/profile/skill.h"

namespace game {

/// Makes the skill object of each type from its tuning.
struct SkillsFactory {
  /// A new skill at level 0, switched on; none for a value that is no skill type.
  static std::unique_ptr<Skill> CreateSkillInstance(SkillType skillType);
  /// The same at the given level and switch (a loaded skill).
  static std::unique_ptr<Skill> CreateSkillInstance(SkillType skillType, int level, bool isActive);
};

}  // namespace game
