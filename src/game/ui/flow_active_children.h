#pragma once
#include "engine/scene/component.h"

namespace game {

/// Lays the active children (top-left anchored) in lines that wrap at the holder's size: rows
/// left to right, or columns top to bottom. Rows are centred so a short row sits in the middle.
class FlowActiveChildren : public engine::ComponentOf<FlowActiveChildren> {
 public:
  bool horizontal = true;
  /// Canvas units between two children and between two lines.
  float spacing = 20;
  /// The holder's width (rows) or height (columns) at which a line wraps.
  float extent = 1800;
  /// Rows sit in the middle of the holder; off, they start at its left edge.
  bool centreRows = true;

  void LateUpdate() override { Arrange(); }
  void Arrange();
};

}  // namespace game
