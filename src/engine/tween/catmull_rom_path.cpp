/*
 * Measures the spline once, at construction, as a table of cumulative lengths, then uses that
 * table to walk it at even speed. At looks up the piece holding the wanted length, turns it into a
 * segment and parameter, and lets OnSegment compute the point.
 */
#include "engine/tween/catmull_rom_path.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float Distance3(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int resolution)
    : _points(std::move(points)), _resolution(std::max(resolution, 1)) {
  if (_points.empty()) _points.push_back({});
  _lengths.push_back(0);
  Vector3 last = _points.front();
  // Leaves one entry for the start plus `_resolution` per segment: 3 points at resolution 10 give
  // 21.
  for (std::size_t s = 0; s + 1 < _points.size(); ++s)
    for (int i = 1; i <= _resolution; ++i) {
      Vector3 p = OnSegment(s, float(i) / float(_resolution));
      _lengths.push_back(_lengths.back() + Distance3(last, p));
      last = p;
    }
}

Vector3 CatmullRomPath::OnSegment(std::size_t segment, float u) const {
  std::size_t n = _points.size();
  if (n == 1) return _points[0];
  // A single point has returned above, so n - 2 cannot wrap.
  segment = std::min(segment, n - 2);
  Vector3 p1 = _points[segment], p2 = _points[segment + 1];
  // Beyond the ends the curve continues straight, so it leaves the first point towards the second.
  Vector3 p0 = segment > 0 ? _points[segment - 1] : p1 - (p2 - p1);
  Vector3 p3 = segment + 2 < n ? _points[segment + 2] : p2 + (p2 - p1);
  float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

Vector3 CatmullRomPath::At(float t) const {
  if (_points.size() == 1 || t <= 0) return _points.front();
  if (t >= 1) return _points.back();
  float target = t * length();
  auto it = std::lower_bound(_lengths.begin(), _lengths.end(), target);
  // Index 0 has no piece before it, and rounding may push the target past the last entry.
  std::size_t i = std::clamp<std::size_t>(std::size_t(it - _lengths.begin()), 1, _lengths.size() - 1);
  float before = _lengths[i - 1], after = _lengths[i];
  // Repeated points make pieces of zero length, which must not be divided by.
  float within = after > before ? (target - before) / (after - before) : 0;
  // Sample i sits at the end of piece (i - 1) % resolution of segment (i - 1) / resolution.
  std::size_t segment = (i - 1) / std::size_t(_resolution);
  // At resolution 10, i = 14 and within = 0.5 give segment 1, u = 0.35.
  float u = (float((i - 1) % std::size_t(_resolution)) + within) / float(_resolution);
  return OnSegment(segment, u);
}

}  // namespace engine
