#include "sheet.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>

#include <nlohmann/json.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace artgen {

Sheet::Sheet(std::string baseName, int pixelsPerUnit, int maxWidth)
    : _base(std::move(baseName)), _ppu(pixelsPerUnit), _maxWidth(maxWidth) {}

void Sheet::Add(SpriteEntry entry) { _entries.push_back(std::move(entry)); }

void Sheet::AddFlush(SpriteEntry entry) {
  entry.flush = true;
  _entries.push_back(std::move(entry));
}

void Sheet::Add(const std::string& name, int w, int h, float scale, const std::function<void(Canvas&)>& draw,
                float pivotX, float pivotY, std::optional<std::array<int, 4>> border) {
  Image img(w, h);
  Canvas canvas(img, scale);
  draw(canvas);
  _entries.push_back({name, std::move(img), pivotX, pivotY, border});
}

void Sheet::AddSliced(const std::string& name, int w, int h, const std::function<void(Canvas&)>& draw,
                      std::array<int, 4> border) {
  Image img(w, h);
  Canvas canvas(img, 1);
  draw(canvas);
  _entries.push_back({name, SqueezedMiddle(img, border), 0.5f, 0.5f, border});
}

namespace {
// Every index below `size`, but of the run from..to-1 only the first when `same` holds all along it.
std::vector<int> KeptOfRun(int size, int from, int to, const std::function<bool(int, int)>& same) {
  bool alike = to - from > 1;
  for (int i = from + 1; alike && i < to; ++i) alike = same(from, i);
  std::vector<int> kept;
  for (int i = 0; i < size; ++i)
    if (!alike || i <= from || i >= to) kept.push_back(i);
  return kept;
}
}  // namespace

Image SqueezedMiddle(const Image& image, const std::array<int, 4>& border) {
  // Compared as written: columns alike to the byte are alike on screen.
  const std::vector<uint8_t> rgba = image.ToRgba8();
  const int w = image.width(), h = image.height();
  auto at = [&](int x, int y) { return rgba.begin() + std::ptrdiff_t((size_t(y) * w + x) * 4); };
  auto sameColumns = [&](int a, int b) {
    for (int y = 0; y < h; ++y)
      if (!std::equal(at(a, y), at(a, y) + 4, at(b, y))) return false;
    return true;
  };
  auto sameRows = [&](int a, int b) { return std::equal(at(0, a), at(0, a) + 4 * w, at(0, b)); };
  // The image's rows run from its top, the border's second number is the bottom one.
  return image.Picked(KeptOfRun(w, border[0], w - border[2], sameColumns),
                      KeptOfRun(h, border[3], h - border[1], sameRows));
}

bool SavePng(const Image& image, const std::string& path) {
  std::vector<uint8_t> rgba = image.ToRgba8();
  return stbi_write_png(path.c_str(), image.width(), image.height(), 4, rgba.data(), image.width() * 4) != 0;
}

namespace {
// Pivots to a thousandth, as the sheets have always given them.
double Rounded(float value) { return std::round(double(value) * 1000) / 1000; }

// JSON on one line with a space after each separator; every key and value is written (and
// escaped) by the library.
std::string Inline(const nlohmann::ordered_json& value) {
  // Plain values end the recursion. For arrays items() gives the index as the key, so keys are
  // written for objects only.
  if (!value.is_object() && !value.is_array()) return value.dump();
  std::string out = value.is_object() ? "{ " : "[";
  bool first = true;
  for (const auto& [key, item] : value.items()) {
    if (!first) out += ", ";
    first = false;
    if (value.is_object()) out += nlohmann::ordered_json(key).dump() + ": ";
    out += Inline(item);
  }
  return out + (value.is_object() ? " }" : "]");
}

std::string Member(const std::string& key, const nlohmann::ordered_json& value) {
  return nlohmann::ordered_json(key).dump() + ": " + Inline(value);
}
}  // namespace

namespace {
struct Place {
  int x, y;
};
struct Packing {
  std::vector<Place> places;
  int width = 0, height = 0;
};

// Each sprite, tallest first, at the lowest (then leftmost) spot it fits in a sheet `width` wide; the
// room left is kept as the list of the largest free rectangles, which may overlap.
Packing Packed(const std::vector<SpriteEntry>& entries, const std::vector<size_t>& tallestFirst, int width) {
  struct Room {
    int x, y, w, h;
  };
  constexpr int UNBOUNDED = 1 << 20;
  std::vector<Room> free{{0, 0, width, UNBOUNDED}};
  Packing packing;
  packing.places.resize(entries.size());
  for (size_t i : tallestFirst) {
    int pad = entries[i].flush ? 0 : PADDING;
    int cw = entries[i].image.width() + 2 * pad, ch = entries[i].image.height() + 2 * pad;
    const Room* best = nullptr;
    for (const Room& r : free)
      if (cw <= r.w && ch <= r.h && (!best || r.y < best->y || (r.y == best->y && r.x < best->x))) best = &r;
    // Wider than the sheet: the sheet widens, below everything.
    Room at = best ? Room{best->x, best->y, cw, ch} : Room{0, packing.height, cw, ch};
    packing.places[i] = {at.x + pad, at.y + pad};
    packing.width = std::max(packing.width, at.x + cw);
    packing.height = std::max(packing.height, at.y + ch);
    // Every free rectangle the sprite overlaps gives way to the parts of it left on each side.
    std::vector<Room> left;
    for (const Room& r : free) {
      if (at.x >= r.x + r.w || at.x + at.w <= r.x || at.y >= r.y + r.h || at.y + at.h <= r.y) {
        left.push_back(r);
        continue;
      }
      if (at.x > r.x) left.push_back({r.x, r.y, at.x - r.x, r.h});
      if (at.x + at.w < r.x + r.w) left.push_back({at.x + at.w, r.y, r.x + r.w - at.x - at.w, r.h});
      if (at.y > r.y) left.push_back({r.x, r.y, r.w, at.y - r.y});
      if (at.y + at.h < r.y + r.h) left.push_back({r.x, at.y + at.h, r.w, r.y + r.h - at.y - at.h});
    }
    // A rectangle inside another adds nothing.
    free.clear();
    for (size_t a = 0; a < left.size(); ++a) {
      bool inside = false;
      for (size_t b = 0; b < left.size() && !inside; ++b) {
        const Room &p = left[a], &q = left[b];
        bool within = p.x >= q.x && p.y >= q.y && p.x + p.w <= q.x + q.w && p.y + p.h <= q.y + q.h;
        inside = a != b && within && (!(p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h) || b < a);
      }
      if (!inside) free.push_back(left[a]);
    }
  }
  return packing;
}
}  // namespace

bool Sheet::Write(const std::string& dir) const {
  std::vector<size_t> order(_entries.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return _entries[a].image.height() > _entries[b].image.height(); });
  // The width that packs into the fewest pixels: the whole sheet is decoded and held while the game
  // makes copies from it.
  Packing best = Packed(_entries, order, _maxWidth);
  for (int width = 1; width < _maxWidth; ++width) {
    Packing packing = Packed(_entries, order, width);
    long area = long(packing.width) * packing.height, bestArea = long(best.width) * best.height;
    if (area < bestArea && packing.height <= _maxWidth * 2) best = std::move(packing);
  }
  const std::vector<Place>& places = best.places;
  const int sheetW = best.width, sheetH = best.height;
  Image sheet(sheetW, sheetH);
  for (size_t i = 0; i < _entries.size(); ++i) sheet.Paste(_entries[i].image, places[i].x, places[i].y);
  if (!SavePng(sheet, dir + "/" + _base + ".png")) return false;

  nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
  for (size_t i = 0; i < _entries.size(); ++i) {
    const SpriteEntry& e = _entries[i];
    nlohmann::ordered_json sprite{{"name", e.name},
                                  {"x", places[i].x},
                                  {"y", places[i].y},
                                  {"w", e.image.width()},
                                  {"h", e.image.height()},
                                  {"pivotX", Rounded(e.pivotX)},
                                  {"pivotY", Rounded(e.pivotY)}};
    if (e.border) sprite["border"] = *e.border;
    sprites.push_back(std::move(sprite));
  }
  // One sprite a line, so a remade sheet reads well in a diff.
  std::ofstream json(dir + "/" + _base + ".json");
  json << "{ " << Member("texture", _base + ".png") << ", " << Member("pixelsPerUnit", _ppu) << ",\n  "
       << nlohmann::ordered_json("sprites").dump() << ": [\n";
  for (size_t i = 0; i < sprites.size(); ++i)
    json << "    " << Inline(sprites[i]) << (i + 1 < sprites.size() ? "," : "") << "\n";
  json << "  ]\n}\n";
  return bool(json);
}

}  // namespace artgen
