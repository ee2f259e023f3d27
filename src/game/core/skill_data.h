#pragma once
#include "engine/core/math.h"

namespace game {

/// Tuning of one skill: a scalar or a vector base value and what each level adds.
struct SkillData {
  SkillData(int maxUpgradeLevel_, float baseValue_, float upgradeFactorValue_)
      : maxUpgradeLevel(maxUpgradeLevel_), baseValue(baseValue_), upgradeFactorValue(upgradeFactorValue_) {}
  SkillData(int maxUpgradeLevel_, engine::Vector2 vectorBaseValue_, engine::Vector2 vectorUpgradeFactorValue_)
      : isVector(true),
        maxUpgradeLevel(maxUpgradeLevel_),
        vectorBaseValue(vectorBaseValue_),
        vectorUpgradeFactorValue(vectorUpgradeFactorValue_) {}

  bool isVector = false;
  int maxUpgradeLevel = 0;
  float baseValue = 0;
  float upgradeFactorValue = 0;
  engine::Vector2 vectorBaseValue{};
  engine::Vector2 vectorUpgradeFactorValue{};
};

}  // namespace game
