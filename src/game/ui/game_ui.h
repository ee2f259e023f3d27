#pragma once
#include <string>

#include "engine/render/drawable.h"
#include "game/core/enums.h"
#include "game/core/ordered_map.h"
#include "game/core/singleton.h"

namespace game {

using ConditionValues = OrderedMap<LevelCompletionCondition, float>;
using ConditionTargets = OrderedMap<LevelCompletionCondition, int>;

/// The in-game display: condition values against their targets, the distance gauge, the
/// free-run target text and the lives panel. Drawn as plain text until the widgets exist.
class GameUI : public Singleton<GameUI> {
 public:
  void InitDisplays(const ConditionValues& currentConditionsValues, const ConditionTargets& targetConditionsValues,
                    bool shouldShowAdditionalDistanceDisplay);
  void RefreshDisplay(LevelCompletionCondition condition, float currentValue, int targetValue);
  void RefreshNextTargetDistanceText(bool showText, int targetDistance, bool showCompleteIcon);
  void InitTraveledDistanceDisplay(int currentValue, int targetValue);
  void RefreshTraveledDistanceDisplay(int currentValue, int targetValue);
  void InitLivesPanel(bool showLivesPanel);

  /// The display's current text, one line per value (read by the plain-text view and tests).
  std::string DescribeLines() const;

  ConditionValues values;
  ConditionTargets targets;
  bool showDistanceGauge = false;
  int gaugeValue = 0, gaugeTarget = 0;
  bool showTargetText = false;
  int targetDistance = 0;
  bool targetReached = false;
  bool showLivesPanel = false;
};

/// Draws the in-game display's values as plain text in the top-left corner.
class GameUIText : public engine::ComponentOf<GameUIText, engine::Drawable> {
 public:
  void Draw(engine::Graphics& graphics) override;
};

}  // namespace game
