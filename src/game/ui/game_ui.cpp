#include "game/ui/game_ui.h"

#include <cmath>

#include "engine/render/graphics.h"
#include "game/core/numeric_extensions.h"

namespace game {

void GameUI::InitDisplays(const ConditionValues& current, const ConditionTargets& target, bool gauge) {
  values = current;
  targets = target;
  showDistanceGauge = gauge;
}

void GameUI::RefreshDisplay(LevelCompletionCondition condition, float currentValue, int targetValue) {
  values.Set(condition, currentValue);
  targets.Set(condition, targetValue);
}

void GameUI::RefreshNextTargetDistanceText(bool showText, int target, bool showCompleteIcon) {
  showTargetText = showText;
  targetDistance = target;
  targetReached = showCompleteIcon;
}

void GameUI::InitTraveledDistanceDisplay(int currentValue, int targetValue) {
  showDistanceGauge = true;
  gaugeValue = currentValue;
  gaugeTarget = targetValue;
}

void GameUI::RefreshTraveledDistanceDisplay(int currentValue, int targetValue) {
  gaugeValue = currentValue;
  gaugeTarget = targetValue;
}

void GameUI::InitLivesPanel(bool show) { showLivesPanel = show; }

std::string GameUI::DescribeLines() const {
  std::string text;
  for (auto& [condition, value] : values) {
    const int* target = targets.Find(condition);
    int t = target ? *target : 0;
    std::string line = Enums::GetPrettyEnumName(condition) + ": ";
    if (condition == LevelCompletionCondition::TimeLimit)
      line += NumericExtensions::ConvertToTimeStringMSFormat(static_cast<unsigned int>(std::ceil(std::max(value, 0.0f))));
    else if (condition == LevelCompletionCondition::RopeUseLimit)
      line += std::to_string(static_cast<int>(value));
    else
      line += std::to_string(static_cast<int>(value)) + "/" + std::to_string(t);
    text += line + "\n";
  }
  if (showDistanceGauge) text += "Distance: " + std::to_string(gaugeValue) + "/" + std::to_string(gaugeTarget) + "m\n";
  if (showTargetText) text += "Can you reach " + std::to_string(targetDistance) + " m?\n";
  return text;
}

void GameUIText::Draw(engine::Graphics& graphics) {
  if (!GameUI::Exists()) return;
  std::string lines = GameUI::Instance()->DescribeLines();
  float y = 12;
  int size = std::max(14, graphics.height() / 30);
  std::size_t start = 0;
  while (start < lines.size()) {
    std::size_t end = lines.find('\n', start);
    graphics.DrawText(lines.substr(start, end - start), 16, y, size, {1, 1, 1, 1});
    y += size * 1.3f;
    start = end == std::string::npos ? lines.size() : end + 1;
  }
}

}  // namespace game
