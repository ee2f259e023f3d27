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
    : points_(std::move(points)), resolution_(std::max(resolution, 1)) {
  if (points_.empty()) points_.push_back({});
  lengths_.push_back(0);
  Vector3 last = points_.front();
  for (std::size_t s = 0; s + 1 < points_.size(); ++s)
    for (int i = 1; i <= resolution_; ++i) {
      Vector3 p = OnSegment(s, float(i) / float(resolution_));
      lengths_.push_back(lengths_.back() + Distance3(last, p));
      last = p;
    }
}

Vector3 CatmullRomPath::OnSegment(std::size_t segment, float u) const {
  std::size_t n = points_.size();
  if (n == 1) return points_[0];
  segment = std::min(segment, n - 2);
  Vector3 p1 = points_[segment], p2 = points_[segment + 1];
  // Beyond the ends the curve continues straight, so it leaves the first point towards the second.
  Vector3 p0 = segment > 0 ? points_[segment - 1] : p1 - (p2 - p1);
  Vector3 p3 = segment + 2 < n ? points_[segment + 2] : p2 + (p2 - p1);
  float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

Vector3 CatmullRomPath::At(float t) const {
  if (points_.size() == 1 || t <= 0) return points_.front();
  if (t >= 1) return points_.back();
  float target = t * length();
  auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
  std::size_t i = std::clamp<std::size_t>(std::size_t(it - lengths_.begin()), 1, lengths_.size() - 1);
  float before = lengths_[i - 1], after = lengths_[i];
  float within = after > before ? (target - before) / (after - before) : 0;
  // Sample i sits at the end of piece (i - 1) % resolution of segment (i - 1) / resolution.
  std::size_t segment = (i - 1) / std::size_t(resolution_);
  float u = (float((i - 1) % std::size_t(resolution_)) + within) / float(resolution_);
  return OnSegment(segment, u);
}

}  // namespace engine
