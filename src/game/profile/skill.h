#pragma once
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "game/core/currency_data.h"
#include "game/core/enums.h"
#include "game/core/skill_data.h"

namespace game {

/// One of the profile's six skills: a level (0 = not owned) and an on/off switch, turned into the
/// value the game reads.
class Skill {
 public:
  virtual ~Skill() = default;

  /// The skill's value at its level and switch.
  virtual float GetValue() const = 0;

  game::SkillType SkillType() const { return _skillType; }
  int Level = 0;
  bool IsActive() const { return _isActive; }

  /// One level more; the maximum is not checked (callers stop offering it).
  void UpgradeSkill() { ++Level; }
  void ActivateSkill() { _isActive = true; }
  void DeactivateSkill() { _isActive = false; }
  int GetMaxLevel() const { return skillData.maxUpgradeLevel; }
  CurrencyData GetUpgradeCost() const;
  std::optional<std::string> GetSkillDesc() const;
  bool HasReachedMaxLevel() const { return Level == GetMaxLevel(); }
  bool IsUnlocked() const { return Level > 0; }

 protected:
  Skill(game::SkillType skillType, bool isActive, SkillData data) : Skill(skillType, 0, isActive, data) {}
  Skill(game::SkillType skillType, int level, bool isActive, SkillData data)
      : Level(level), skillData(data), _skillType(skillType), _isActive(isActive) {}

  /// Base value plus a step per level while owned and switched on; the base value otherwise.
  float ScaledValue() const;

  SkillData skillData;

 private:
  game::SkillType _skillType;
  bool _isActive;
};

class RopeLength : public Skill {
 public:
  explicit RopeLength(SkillData data) : Skill(SkillType::RopeLength, true, data) {}
  RopeLength(int level, bool isActive, SkillData data) : Skill(SkillType::RopeLength, level, isActive, data) {}
  float GetValue() const override { return ScaledValue(); }
};

class FirstJumpForce : public Skill {
 public:
  explicit FirstJumpForce(SkillData data) : Skill(SkillType::FirstJumpForce, true, data) {}
  FirstJumpForce(int level, bool isActive, SkillData data) : Skill(SkillType::FirstJumpForce, level, isActive, data) {}
  float GetValue() const override { return 0; }
  /// The first jump's impulse.
  engine::Vector2 GetVectorValue() const;
};

class ReinforcedCrackedPlatforms : public Skill {
 public:
  explicit ReinforcedCrackedPlatforms(SkillData data) : Skill(SkillType::ReinforcedCrackedPlatforms, true, data) {}
  ReinforcedCrackedPlatforms(int level, bool isActive, SkillData data)
      : Skill(SkillType::ReinforcedCrackedPlatforms, level, isActive, data) {}
  float GetValue() const override { return static_cast<float>(Level); }
  bool CanAttachRopeToCrackedPlatform() const { return IsUnlocked() && IsActive(); }
};

class Cape : public Skill {
 public:
  explicit Cape(SkillData data) : Skill(SkillType::Cape, true, data) {}
  Cape(int level, bool isActive, SkillData data) : Skill(SkillType::Cape, level, isActive, data) {}
  float GetValue() const override { return static_cast<float>(Level); }
  bool CanGlide() const { return IsUnlocked() && IsActive(); }
};

class LivesRegenerationTime : public Skill {
 public:
  explicit LivesRegenerationTime(SkillData data) : Skill(SkillType::LivesRegenerationTime, true, data) {}
  LivesRegenerationTime(int level, bool isActive, SkillData data)
      : Skill(SkillType::LivesRegenerationTime, level, isActive, data) {}
  /// Seconds per life.
  float GetValue() const override { return ScaledValue(); }
};

class LivesLimit : public Skill {
 public:
  explicit LivesLimit(SkillData data) : Skill(SkillType::LivesLimit, true, data) {}
  LivesLimit(int level, bool isActive, SkillData data) : Skill(SkillType::LivesLimit, level, isActive, data) {}
  /// Lives the player can hold.
  float GetValue() const override { return ScaledValue(); }
};

}  // namespace game
