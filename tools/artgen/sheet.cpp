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

bool Sheet::Write(const std::string& dir) const {
  // Shelf packing, tallest first: simple, and the sheets are small enough that the waste does not matter.
  std::vector<size_t> order(_entries.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return _entries[a].image.height() > _entries[b].image.height(); });
  struct Place {
    int x, y;
  };
  std::vector<Place> places(_entries.size());
  int x = 0, y = 0, rowH = 0, sheetW = 0;
  for (size_t i : order) {
    int pad = _entries[i].flush ? 0 : PADDING;
    int cw = _entries[i].image.width() + 2 * pad, ch = _entries[i].image.height() + 2 * pad;
    if (x > 0 && x + cw > _maxWidth) y += rowH, x = 0, rowH = 0;
    places[i] = {x + pad, y + pad};
    x += cw;
    rowH = std::max(rowH, ch);
    sheetW = std::max(sheetW, x);
  }
  int sheetH = y + rowH;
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
