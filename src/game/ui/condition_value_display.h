#pragma once
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/core/enums.h"

namespace game {

/// One value of the in-game display: a condition's icon, its value text and a progress bar.
class ConditionValueDisplay : public engine::ComponentOf<ConditionValueDisplay> {
 public:
  engine::Ref<engine::Label> _valueText;
  engine::Ref<engine::Image> _displayIcon;
  engine::Ref<engine::Slider> _progressBar;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_valueText", _valueText);
    required.Add("_displayIcon", _displayIcon);
    required.Add("_progressBar", _progressBar);
  }

  /// Gives the icon the picture of `displayType`.
  void InitDispayIcon(LevelCompletionCondition displayType);
  /// Writes the value and sets the bar's range: the last 50 m before the target in free run, 0..1 in campaign.
  void InitDisplay(LevelCompletionCondition condition, float currentValue, float targetValue);
  /// Writes the value and moves the bar.
  void RefreshDisplay(LevelCompletionCondition condition, float currentValue, float targetValue);

  void RefreshValueText(LevelCompletionCondition condition, float currentValue, float targetValue);
  void UpdateProgressBar(float currentValue, float targetValue);
  /// The value as shown: "3/10", "120/500m", "01:05" (time left), "7" (ropes left); empty otherwise.
  static std::string GetValueText(LevelCompletionCondition condition, float currentValue, float targetValue);

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // What the text was last written from: the display is refreshed every frame, its value seldom changes.
  struct Shown {
    LevelCompletionCondition condition;
    float current, target;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> _shown;
};

}  // namespace game
