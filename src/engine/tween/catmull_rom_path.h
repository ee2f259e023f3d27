#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// A smooth curve through every one of its points (a uniform Catmull-Rom spline),
/// walked at constant speed: At(t) is the point at fraction t of the curve's length.
class CatmullRomPath {
 public:
  /// `resolution` is the number of straight pieces per segment used to measure the length.
  CatmullRomPath(std::vector<Vector3> points, int resolution = 10);

  /// The point at fraction `t` (0..1) of the length; the ends are exactly the first and last points.
  Vector3 At(float t) const;
  /// The point at parameter `u` within segment `segment` (0..1), on the spline itself.
  Vector3 OnSegment(std::size_t segment, float u) const;
  float length() const { return _lengths.empty() ? 0 : _lengths.back(); }
  const std::vector<Vector3>& points() const { return _points; }

 private:
  std::vector<Vector3> _points;
  int _resolution;
  std::vector<float> _lengths;  // cumulative length at each sample
};

}  // namespace engine
