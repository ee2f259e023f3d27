#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawable.h"

namespace engine {

/// Draws a line through world points, `width` world units wide, in one colour. Switch it on and
/// off with the component's enabled flag; with fewer than two points it draws nothing.
class LineRenderer : public ComponentOf<LineRenderer, WorldDrawable> {
 public:
  float width = 0.05f;
  Color color{1, 1, 1, 1};

  const std::vector<Vector3>& positions() const { return _positions; }
  int positionCount() const { return static_cast<int>(_positions.size()); }
  /// Resizes the point list (new points at the origin).
  void SetPositionCount(int count) { _positions.resize(count > 0 ? count : 0); }
  void SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) _positions[index] = p;
  }
  void SetPositions(std::vector<Vector3> points) { _positions = std::move(points); }
  /// Per-point setters for a line redrawn every frame: they keep the storage, so nothing is allocated.
  void SetPositionCount(std::size_t count) { _positions.resize(count); }
  void SetPosition(std::size_t index, Vector3 point) {
    if (index < _positions.size()) _positions[index] = point;
  }

  WorldRect WorldBounds() const override;
  void DrawWorld(Graphics& graphics, const CameraView& view) override;

 private:
  std::vector<Vector3> _positions;
};

}  // namespace engine
