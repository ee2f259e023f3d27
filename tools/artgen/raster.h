#pragma once
// A small anti-aliased rasteriser built on signed distance fields: every shape is a
// function that tells how far a point lies outside it (negative inside), so unions,
// cut-outs, outlines and soft shadows are all one min/max or offset away.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Vec {
  float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }
float Dot(Vec a, Vec b);
float Length(Vec a);
Vec Rotate(Vec v, float radians);

/// Straight (not premultiplied) colour, components 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};
Color Hex(uint32_t rgb, float alpha = 1.0f);
Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, float alpha);
Color Shade(Color c, float amount);  // amount < 0 darkens, > 0 lightens towards white

/// Premultiplied RGBA float image; written out straight when saved.
class Image {
 public:
  Image(int width, int height);
  int width() const { return _w; }
  int height() const { return _h; }
  /// Composites `c` with coverage `cover` over the pixel (x, y) ("over" operator).
  void Blend(int x, int y, Color c, float cover);
  Color Get(int x, int y) const;
  /// Copies `src` onto this image with its top-left at (x, y), no blending.
  void Paste(const Image& src, int x, int y);
  /// The image made of these columns and rows of this one, in the order given.
  Image Picked(const std::vector<int>& columns, const std::vector<int>& rows) const;
  /// 8-bit straight RGBA rows, top row first.
  std::vector<uint8_t> ToRgba8() const;

 private:
  int _w, _h;
  std::vector<float> _px;
};

using Sdf = std::function<float(Vec)>;
using Paint = std::function<Color(Vec)>;

/// A shape with a conservative bounding box, so filling touches only the pixels it may cover.
struct Shape {
  Sdf sdf;
  float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
};

Shape Circle(Vec c, float r);
Shape Ellipse(Vec c, float rx, float ry);
Shape RoundRect(float x, float y, float w, float h, float radius);
/// A thick line with round ends.
Shape Capsule(Vec a, Vec b, float radius);
Shape Polygon(std::vector<Vec> points);
/// A ring between radius r - width/2 and r + width/2.
Shape Ring(Vec c, float r, float width);

Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
/// Grows (positive) or shrinks (negative) the shape.
Shape Offset(const Shape& s, float amount);
Shape Translate(const Shape& s, Vec by);
/// Rotates the shape around `pivot`.
Shape Rotated(const Shape& s, Vec pivot, float radians);

Paint Solid(Color c);
/// Linear gradient from `c0` at point `a` to `c1` at point `b`.
Paint Linear(Vec a, Vec b, Color c0, Color c1);
Paint Radial(Vec center, float radius, Color inner, Color outer);

/// Draws into an image in design units: a design point p lands on pixel p * scale.
/// With wrapWidth > 0 shapes are repeated every wrapWidth design units horizontally,
/// which makes tiles whose left and right edges match.
class Canvas {
 public:
  Canvas(Image& image, float scale = 1.0f) : _img(image), _scale(scale) {}
  Image& image() { return _img; }
  float scale() const { return _scale; }
  void SetWrap(float wrapWidth) { _wrap = wrapWidth; }

  /// Fills the shape; `soft` is the width of the anti-aliased edge in pixels (1 = crisp).
  void Fill(const Shape& s, const Paint& p, float soft = 1.0f);
  void Fill(const Shape& s, Color c, float soft = 1.0f) { Fill(s, Solid(c), soft); }
  /// Strokes the shape's border with a band `width` design units wide centred on it.
  void Stroke(const Shape& s, Color c, float width);
  /// The usual sticker look: a dark outline, the body, then a soft top highlight.
  void Outlined(const Shape& s, const Paint& body, Color outline, float outlineWidth);
  /// A blurred dark copy offset below the shape.
  void Shadow(const Shape& s, Vec offset, float blur, float alpha);

 private:
  Image& _img;
  float _scale;
  float _wrap = 0;
};

/// Smooth value noise in 0..1; with period > 0 it repeats every `period` units in x.
float Noise(float x, float y, int seed, float period = 0);
/// Several octaves of Noise, each twice as fine.
float Fbm(float x, float y, int seed, int octaves, float period = 0);

float Clamp01(float v);
float SmoothStep(float e0, float e1, float v);
constexpr float PI = 3.14159265358979f;

}  // namespace artgen
