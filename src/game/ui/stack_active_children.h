#pragma once
#include "engine/scene/component.h"

namespace game {

/// Lays its shown children one under the other from the top, so hidden entries leave no gap.
class StackActiveChildren : public engine::ComponentOf<StackActiveChildren> {
 public:
  /// Canvas units between two children.
  float spacing = 12;

  void LateUpdate() override { Arrange(); }
  void Arrange();
};

}  // namespace game
