#include "sheet.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace artgen {

Sheet::Sheet(std::string baseName, int pixelsPerUnit, int maxWidth)
    : base_(std::move(baseName)), ppu_(pixelsPerUnit), maxWidth_(maxWidth) {}

void Sheet::Add(SpriteEntry entry) { entries_.push_back(std::move(entry)); }

void Sheet::AddFlush(SpriteEntry entry) {
  entry.flush = true;
  entries_.push_back(std::move(entry));
}

void Sheet::Add(const std::string& name, int w, int h, float scale, const std::function<void(Canvas&)>& draw,
                float pivotX, float pivotY, std::optional<std::array<int, 4>> border) {
  Image img(w, h);
  Canvas canvas(img, scale);
  draw(canvas);
  entries_.push_back({name, std::move(img), pivotX, pivotY, border});
}

bool SavePng(const Image& image, const std::string& path) {
  std::vector<uint8_t> rgba = image.ToRgba8();
  return stbi_write_png(path.c_str(), image.width(), image.height(), 4, rgba.data(), image.width() * 4) != 0;
}

bool Sheet::Write(const std::string& dir) const {
  // Shelf packing, tallest first: simple, and the sheets are small enough that the waste does not matter.
  std::vector<size_t> order(entries_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return entries_[a].image.height() > entries_[b].image.height(); });
  struct Place {
    int x, y;
  };
  std::vector<Place> places(entries_.size());
  int x = 0, y = 0, rowH = 0, sheetW = 0;
  for (size_t i : order) {
    int pad = entries_[i].flush ? 0 : kPadding;
    int cw = entries_[i].image.width() + 2 * pad, ch = entries_[i].image.height() + 2 * pad;
    if (x > 0 && x + cw > maxWidth_) y += rowH, x = 0, rowH = 0;
    places[i] = {x + pad, y + pad};
    x += cw;
    rowH = std::max(rowH, ch);
    sheetW = std::max(sheetW, x);
  }
  int sheetH = y + rowH;
  Image sheet(sheetW, sheetH);
  for (size_t i = 0; i < entries_.size(); ++i) sheet.Paste(entries_[i].image, places[i].x, places[i].y);
  if (!SavePng(sheet, dir + "/" + base_ + ".png")) return false;

  std::ofstream json(dir + "/" + base_ + ".json");
  json << "{ \"texture\": \"" << base_ << ".png\", \"pixelsPerUnit\": " << ppu_ << ",\n  \"sprites\": [\n";
  for (size_t i = 0; i < entries_.size(); ++i) {
    const SpriteEntry& e = entries_[i];
    char pivot[64];
    std::snprintf(pivot, sizeof pivot, "%.3f, \"pivotY\": %.3f", e.pivotX, e.pivotY);
    json << "    { \"name\": \"" << e.name << "\", \"x\": " << places[i].x << ", \"y\": " << places[i].y
         << ", \"w\": " << e.image.width() << ", \"h\": " << e.image.height() << ", \"pivotX\": " << pivot;
    if (e.border) {
      const auto& b = *e.border;
      json << ", \"border\": [" << b[0] << ", " << b[1] << ", " << b[2] << ", " << b[3] << "]";
    }
    json << " }" << (i + 1 < entries_.size() ? "," : "") << "\n";
  }
  json << "  ]\n}\n";
  return bool(json);
}

}  // namespace artgen
