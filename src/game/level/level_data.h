#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/enums.h"
#include "game/core/ordered_map.h"

namespace game {

/// The completion conditions of a level: condition kind to target, in authored order.
using ConditionsDictionary = OrderedMap<LevelCompletionCondition, int>;

/// One condition of a level with its target.
class LevelCondition {
 public:
  LevelCondition(LevelCompletionCondition _completionCondition, int _value)
      : completionCondition(_completionCondition), value(_value) {}
  LevelCompletionCondition completionCondition;
  int value;

  /// The target as listed in the level-finished window: "30 pts", "200 m", "01:30", "5 ropes".
  std::string GetValueDesc() const;
};

/// An authored campaign level: its number, length and completion conditions. Never changed at run time.
struct LevelData {
  int levelID = 0;
  bool isInfiniteLevel = false;
  ConditionsDictionary levelConditionsDict;
  int levelLength = 0;
  /// Lays the level's chain from its own draws, the same every game; none: fresh draws each game.
  std::optional<std::uint32_t> seed{};
  /// Names of the segment layouts the chain draws from, the first laying the first segment; empty:
  /// every layout not kept for the levels that name it.
  std::vector<std::string> segments{};
  /// Most cracked platforms per segment; 0: the usual number.
  int crackedPlatforms = 0;
  /// The name of the look it is played in; empty: the first look listed.
  std::string look{};

  std::optional<LevelCondition> GetCondition(LevelCompletionCondition condition) const;
  bool DoesLevelHasCoins() const { return levelConditionsDict.Contains(LevelCompletionCondition::Coins); }
  bool DoesLevelHasTimeLimit() const { return levelConditionsDict.Contains(LevelCompletionCondition::TimeLimit); }
  bool DoesLevelHasRopeUseLimit() const { return levelConditionsDict.Contains(LevelCompletionCondition::RopeUseLimit); }
  int GetCoinsCount() const { return TargetOr0(LevelCompletionCondition::Coins); }
  int GetTime() const { return TargetOr0(LevelCompletionCondition::TimeLimit); }
  int GetRopesCount() const { return TargetOr0(LevelCompletionCondition::RopeUseLimit); }
  /// The Distance target when there is one, else levelLength.
  int GetLevelLength() const;
  bool IsInfiniteLevel() const { return isInfiniteLevel; }
  bool DoesLevelHasSpecifiedLength() const;
  /// A finite level without a Distance condition shows the distance against its length.
  bool ShouldShowDistanceDisplayOnLevel() const;
  /// The sentence that states the level's goal.
  std::string GetConditionsDescriptionText() const;

 private:
  int TargetOr0(LevelCompletionCondition c) const {
    const int* v = levelConditionsDict.Find(c);
    return v ? *v : 0;
  }
};

}  // namespace game
