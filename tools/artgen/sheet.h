#pragma once
// Packs separately drawn sprites into one PNG and writes the JSON that names them.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "raster.h"

namespace artgen {

/// Transparent margin kept around every sprite so neighbours never bleed when filtered.
constexpr int PADDING = 2;

struct SpriteEntry {
  std::string name;
  Image image;
  float pivotX = 0.5f, pivotY = 0.5f;        // 0..1 from the sprite's bottom-left
  std::optional<std::array<int, 4>> border;  // 9-slice: left, bottom, right, top in pixels
  bool flush = false;                        // placed without the transparent margin
};

class Sheet {
 public:
  /// `maxWidth` bounds the packed rows; a wider sprite gets a row of its own.
  explicit Sheet(std::string baseName, int pixelsPerUnit = 100, int maxWidth = 1024);
  void Add(SpriteEntry entry);
  /// Adds a sprite without the margin: a tiling panorama must reach the texture's edges.
  void AddFlush(SpriteEntry entry);
  /// Draws a w x h sprite with `draw` on a canvas of the given design scale and adds it.
  void Add(const std::string& name, int w, int h, float scale, const std::function<void(Canvas&)>& draw,
           float pivotX = 0.5f, float pivotY = 0.5f, std::optional<std::array<int, 4>> border = std::nullopt);
  /// Adds a centred sprite that is only ever drawn 9-sliced, its middle stretched by the nearest pixel:
  /// where every middle column (or row) is the same, one of them is kept, and draws the same at any size.
  void AddSliced(const std::string& name, int w, int h, const std::function<void(Canvas&)>& draw,
                 std::array<int, 4> border);
  /// Writes <dir>/<baseName>.png and <dir>/<baseName>.json; returns false on an I/O failure.
  bool Write(const std::string& dir) const;

 private:
  std::string _base;
  int _ppu;
  int _maxWidth;
  std::vector<SpriteEntry> _entries;
};

/// The image with the middle columns between its left and right border kept once where they are all
/// alike, and the middle rows likewise; `border` is left, bottom, right, top.
Image SqueezedMiddle(const Image& image, const std::array<int, 4>& border);

/// Writes one image as a PNG; returns false on failure.
bool SavePng(const Image& image, const std::string& path);

}  // namespace artgen
