/*
 * Builds shapes as distance closures with bounding boxes, builds paints as closures from point to
 * colour, and samples both into a float image. Combinators wrap the closures of their operands and
 * work out a new box. Canvas::Fill then walks that box, evaluates the distance at pixel centres,
 * turns it into coverage and passes the paint's colour to Image::Blend. Stroke, Outlined and
 * Shadow only derive shapes and go through Fill. Geometry is in design units and edge softness in
 * pixels, joined by the canvas scale. Later fills cover earlier ones, so call order is layer
 * order.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace artgen {

float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
float Length(Vec a) { return std::sqrt(Dot(a, a)); }
// With y growing downwards a positive angle turns clockwise on screen: (1, 0) by PI / 2 becomes
// (0, 1), which points down.
Vec Rotate(Vec v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float SmoothStep(float e0, float e1, float v) {
  float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

Color Hex(uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}
Color Mix(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
// The dark target is a deep violet rather than black, and both targets carry c.a, so mixing never
// changes the alpha.
Color Shade(Color c, float amount) {
  Color target = amount < 0 ? Color{0.05f, 0.03f, 0.12f, c.a} : Color{1, 1, 1, c.a};
  return Mix(c, target, std::fabs(amount));
}

Image::Image(int width, int height) : _w(width), _h(height), _px(size_t(width) * height * 4, 0.0f) {}

// The colour comes in straight and is multiplied by its alpha here. Opaque white at cover 0.5 on
// an empty pixel stores 0.5 in all four channels; the same again gives 0.75.
void Image::Blend(int x, int y, Color c, float cover) {
  if (x < 0 || y < 0 || x >= _w || y >= _h) return;
  float a = Clamp01(c.a * cover);
  if (a <= 0) return;
  float* p = &_px[(size_t(y) * _w + x) * 4];
  float keep = 1 - a;
  p[0] = c.r * a + p[0] * keep;
  p[1] = c.g * a + p[1] * keep;
  p[2] = c.b * a + p[2] * keep;
  p[3] = a + p[3] * keep;
}

// Undoes the premultiplication; an empty pixel returns early because there is no alpha to divide
// by. Unlike Blend this does no bounds check, so x and y must lie inside the image.
Color Image::Get(int x, int y) const {
  const float* p = &_px[(size_t(y) * _w + x) * 4];
  if (p[3] <= 0) return {0, 0, 0, 0};
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Image::Paste(const Image& src, int x, int y) {
  for (int sy = 0; sy < src._h; ++sy) {
    for (int sx = 0; sx < src._w; ++sx) {
      int dx = x + sx, dy = y + sy;
      if (dx < 0 || dy < 0 || dx >= _w || dy >= _h) continue;
      std::copy_n(&src._px[(size_t(sy) * src._w + sx) * 4], 4, &_px[(size_t(dy) * _w + dx) * 4]);
    }
  }
}

Image Image::Picked(const std::vector<int>& columns, const std::vector<int>& rows) const {
  Image out(int(columns.size()), int(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < columns.size(); ++x)
      std::copy_n(&_px[(size_t(rows[y]) * _w + columns[x]) * 4], 4, &out._px[(y * out._w + x) * 4]);
  return out;
}

std::vector<uint8_t> Image::ToRgba8() const {
  std::vector<uint8_t> out(_px.size());
  auto byte = [](float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); };
  for (size_t i = 0; i < _px.size(); i += 4) {
    float a = _px[i + 3];
    // Empty pixels keep the zeros the vector was created with, which also avoids dividing by zero.
    if (a <= 0.0f) continue;
    out[i] = byte(_px[i] / a);
    out[i + 1] = byte(_px[i + 1] / a);
    out[i + 2] = byte(_px[i + 2] / a);
    out[i + 3] = byte(a);
  }
  return out;
}

Shape Circle(Vec c, float r) {
  return {[=](Vec p) { return Length(p - c) - r; }, c.x - r, c.y - r, c.x + r, c.y + r};
}

Shape Ellipse(Vec c, float rx, float ry) {
  // Scaling by the smaller radius makes this exact only for a circle. With radii 34 and 16, a
  // point 1 unit past the long end reads 1 / 34 * 16 = 0.47, so the edge is softer there.
  float m = std::min(rx, ry);
  return {[=](Vec p) {
            Vec q{(p.x - c.x) / rx, (p.y - c.y) / ry};
            return (Length(q) - 1.0f) * m;
          },
          c.x - rx, c.y - ry, c.x + rx, c.y + ry};
}

Shape RoundRect(float x, float y, float w, float h, float radius) {
  Vec c{x + w / 2, y + h / 2};
  Vec b{w / 2, h / 2};
  // A radius above half of either side would make the corner arcs overlap, so it is capped there.
  float r = std::min({radius, w / 2, h / 2});
  return {[=](Vec p) {
            // Measures from the rectangle shrunk by r, then takes r off again to round the
            // corners. At the centre of a 10 x 10 square with r = 2, both are -3 and the result is
            // -3 - 2 = -5, the distance to the nearest side.
            float qx = std::fabs(p.x - c.x) - b.x + r, qy = std::fabs(p.y - c.y) - b.y + r;
            float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
            return outside + std::min(std::max(qx, qy), 0.0f) - r;
          },
          x, y, x + w, y + h};
}

Shape Capsule(Vec a, Vec b, float radius) {
  return {[=](Vec p) {
            Vec pa = p - a, ba = b - a;
            float len2 = Dot(ba, ba);
            // A capsule whose ends coincide falls back to h = 0 and becomes a circle around a.
            float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
            return Length(pa - ba * h) - radius;
          },
          std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
          std::max(a.y, b.y) + radius};
}

// Needs at least one point, and neighbours must differ, the last and first included, because each
// edge is divided by its squared length. The outline closes itself, so the first point is not
// repeated.
Shape Polygon(std::vector<Vec> v) {
  Shape s;
  s.x0 = s.y0 = 1e9f;
  s.x1 = s.y1 = -1e9f;
  for (Vec p : v) {
    s.x0 = std::min(s.x0, p.x), s.y0 = std::min(s.y0, p.y);
    s.x1 = std::max(s.x1, p.x), s.y1 = std::max(s.y1, p.y);
  }
  s.sdf = [v = std::move(v)](Vec p) {
    float d = Dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      Vec e = v[j] - v[i], w = p - v[i];
      Vec b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
      d = std::min(d, Dot(b, b));
      // Flips the sign for each edge crossed on one side of p, so an odd count means inside,
      // whichever way the points wind. Pairing >= with < counts a vertex shared by two edges once.
      bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
  };
  return s;
}

Shape Ring(Vec c, float r, float width) {
  float o = r + width / 2;
  return {[=](Vec p) { return std::fabs(Length(p - c) - r) - width / 2; }, c.x - o, c.y - o, c.x + o, c.y + o};
}

// Taking the minimum means that offsetting a union equals the union of the offset parts, when
// shrinking as well as growing.
Shape Union(const Shape& a, const Shape& b) {
  return {[a = a.sdf, b = b.sdf](Vec p) { return std::min(a(p), b(p)); }, std::min(a.x0, b.x0), std::min(a.y0, b.y0),
          std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Needs at least one shape. The closures nest, so each sample evaluates every shape in the list.
Shape Union(const std::vector<Shape>& shapes) {
  Shape out = shapes.front();
  for (size_t i = 1; i < shapes.size(); ++i) out = Union(out, shapes[i]);
  return out;
}

Shape Intersect(const Shape& a, const Shape& b) {
  // Boxes that do not meet give inverted bounds, and once the gap exceeds Fill's padding its loops
  // do not run.
  return {[a = a.sdf, b = b.sdf](Vec p) { return std::max(a(p), b(p)); }, std::max(a.x0, b.x0), std::max(a.y0, b.y0),
          std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Shape Subtract(const Shape& a, const Shape& b) {
  return {[a = a.sdf, b = b.sdf](Vec p) { return std::max(a(p), -b(p)); }, a.x0, a.y0, a.x1, a.y1};
}

Shape Offset(const Shape& s, float amount) {
  // Shrinking keeps the old box, which is larger than needed but still encloses the shape.
  float g = std::max(amount, 0.0f);
  return {[f = s.sdf, amount](Vec p) { return f(p) - amount; }, s.x0 - g, s.y0 - g, s.x1 + g, s.y1 + g};
}

Shape Translate(const Shape& s, Vec by) {
  return {[f = s.sdf, by](Vec p) { return f(p - by); }, s.x0 + by.x, s.y0 + by.y, s.x1 + by.x, s.y1 + by.y};
}

Shape Rotated(const Shape& s, Vec pivot, float radians) {
  Shape out;
  // The sample point is turned back into the unrotated shape, hence the minus; the box corners
  // below turn forwards.
  out.sdf = [f = s.sdf, pivot, radians](Vec p) { return f(pivot + Rotate(p - pivot, -radians)); };
  out.x0 = out.y0 = 1e9f;
  out.x1 = out.y1 = -1e9f;
  for (Vec corner : {Vec{s.x0, s.y0}, Vec{s.x1, s.y0}, Vec{s.x0, s.y1}, Vec{s.x1, s.y1}}) {
    Vec q = pivot + Rotate(corner - pivot, radians);
    out.x0 = std::min(out.x0, q.x), out.y0 = std::min(out.y0, q.y);
    out.x1 = std::max(out.x1, q.x), out.y1 = std::max(out.y1, q.y);
  }
  return out;
}

Paint Solid(Color c) {
  return [c](Vec) { return c; };
}

Paint Linear(Vec a, Vec b, Color c0, Color c1) {
  Vec ab = b - a;
  // The floor makes a gradient between coinciding points plain c0 instead of dividing by zero.
  float len2 = std::max(Dot(ab, ab), 1e-6f);
  return [=](Vec p) { return Mix(c0, c1, Dot(p - a, ab) / len2); };
}

Paint Radial(Vec center, float radius, Color inner, Color outer) {
  return [=](Vec p) { return Mix(inner, outer, Length(p - center) / radius); };
}

void Canvas::Fill(const Shape& s, const Paint& paint, float soft) {
  soft = std::max(soft, 0.01f);
  float pad = soft + 1;
  int y0 = std::max(0, int(std::floor(s.y0 * _scale - pad)));
  int y1 = std::min(_img.height() - 1, int(std::ceil(s.y1 * _scale + pad)));
  // Wrapped copies can land in any column, so the box limits only the rows when wrapping.
  int x0 = 0, x1 = _img.width() - 1;
  if (_wrap <= 0) {
    x0 = std::max(0, int(std::floor(s.x0 * _scale - pad)));
    x1 = std::min(_img.width() - 1, int(std::ceil(s.x1 * _scale + pad)));
  }
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      Vec p{(x + 0.5f) / _scale, (y + 0.5f) / _scale};
      float d = s.sdf(p);
      if (_wrap > 0) {
        // Only the copies one wrap to either side are tried. The nearest wins and p moves with it,
        // so the paint is sampled in the shape's own coordinates and one blend covers the pixel
        // even where copies overlap.
        for (float shift : {-_wrap, _wrap}) {
          Vec q{p.x + shift, p.y};
          if (q.x < s.x0 - pad / _scale || q.x > s.x1 + pad / _scale) continue;
          float dq = s.sdf(q);
          if (dq < d) d = dq, p = q;
        }
      }
      // Coverage is 0.5 on the border and runs out soft / 2 pixels beyond it. With soft = 1, a
      // point 0.25 pixels outside gets 0.25.
      float cover = Clamp01(0.5f - d * _scale / soft);
      if (cover > 0) _img.Blend(x, y, paint(p), cover);
    }
  }
}

void Canvas::Stroke(const Shape& s, Color c, float width) {
  Shape band{[f = s.sdf, width](Vec p) { return std::fabs(f(p)) - width / 2; }, s.x0 - width, s.y0 - width,
             s.x1 + width, s.y1 + width};
  Fill(band, c);
}

void Canvas::Outlined(const Shape& s, const Paint& body, Color outline, float outlineWidth) {
  Fill(Offset(s, outlineWidth), outline);
  Fill(s, body);
}

void Canvas::Shadow(const Shape& s, Vec offset, float blur, float alpha) {
  // Fill takes softness in pixels, hence blur * _scale. The fade is centred on the grown edge, so
  // a blur of 6 runs from 1.2 units inside the shape to 4.8 outside.
  Fill(Translate(Offset(s, blur * 0.3f), offset), Color{0.04f, 0.02f, 0.10f, alpha}, blur * _scale);
}

namespace {
float Hash(int x, int y, int seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / float(0xffffff);
}
}  // namespace

float Noise(float x, float y, int seed, float period) {
  int ix = int(std::floor(x)), iy = int(std::floor(y));
  float fx = x - ix, fy = y - iy;
  int p = int(std::lround(period));
  auto at = [&](int cx, int cy) {
    // % keeps the sign of a negative operand, so p is added before the second one: with p = 4,
    // cell -1 becomes 3.
    if (p > 0) cx = ((cx % p) + p) % p;
    return Hash(cx, cy, seed);
  };
  float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
  float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy;
}

float Fbm(float x, float y, int seed, int octaves, float period) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += Noise(x, y, seed + i * 31, period) * amp;
    norm += amp;
    // The period doubles along with x, so every octave repeats over the same original distance.
    x *= 2, y *= 2, period *= 2, amp *= 0.5f;
  }
  return sum / norm;
}

}  // namespace artgen
