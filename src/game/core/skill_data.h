#pragma once
#include "engine/core/math.h"

namespace game {

/// Tuning of one skill: a scalar or a vector base value and what each level adds.
struct SkillData {
  SkillData(int _maxUpgradeLevel, float _baseValue, float _upgradeFactorValue)
      : maxUpgradeLevel(_maxUpgradeLevel), baseValue(_baseValue), upgradeFactorValue(_upgradeFactorValue) {}
  SkillData(int _maxUpgradeLevel, engine::Vector2 _vectorBaseValue, engine::Vector2 _vectorUpgradeFactorValue)
      : isVector(true),
        maxUpgradeLevel(_maxUpgradeLevel),
        vectorBaseValue(_vectorBaseValue),
        vectorUpgradeFactorValue(_vectorUpgradeFactorValue) {}

  bool isVector = false;
  int maxUpgradeLevel = 0;
  float baseValue = 0;
  float upgradeFactorValue = 0;
  engine::Vector2 vectorBaseValue{};
  engine::Vector2 vectorUpgradeFactorValue{};
};

}  // namespace game
