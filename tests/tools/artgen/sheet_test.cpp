// A 9-sliced sprite drawn from its squeezed middle looks as it did, to the byte, at any size: the
// middle is stretched by the nearest pixel, so one of a run of alike columns (or rows) is enough.
#include "sheet.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using artgen::Image;
using Border = std::array<int, 4>;  // left, bottom, right, top

// The sprite drawn 9-sliced at w x h as the game draws it: edges as they are, the middle stretched by
// the nearest pixel.
std::vector<std::uint8_t> Sliced(const Image& sprite, const Border& border, int w, int h) {
  const std::vector<std::uint8_t> rgba = sprite.ToRgba8();
  auto source = [](int at, int size, int drawn, int low, int high) {
    if (at < low) return at;
    if (at >= drawn - high) return size - (drawn - at);
    int middle = size - low - high, stretched = drawn - low - high;
    return low + (at - low) * middle / stretched;
  };
  std::vector<std::uint8_t> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx = source(x, sprite.width(), w, border[0], border[2]);
      int sy = source(y, sprite.height(), h, border[3], border[1]);
      auto at = rgba.begin() + std::ptrdiff_t((std::size_t(sy) * sprite.width() + sx) * 4);
      out.insert(out.end(), at, at + 4);
    }
  return out;
}

struct Case {
  const char* name;
  Border border;
  std::function<artgen::Color(int x, int y)> paint;
  int squeezedWidth, squeezedHeight;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SqueezedMiddle : public ::testing::TestWithParam<Case> {};

TEST_P(SqueezedMiddle, KeepsOneOfTheAlikeColumnsAndRowsAndDrawsTheSameAtAnySize) {
  const Case& c = GetParam();
  Image sprite(60, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) sprite.Blend(x, y, c.paint(x, y), 1);
  Image squeezed = artgen::SqueezedMiddle(sprite, c.border);
  EXPECT_EQ(squeezed.width(), c.squeezedWidth);
  EXPECT_EQ(squeezed.height(), c.squeezedHeight);
  for (auto [w, h] : {std::pair{60, 40}, {61, 41}, {200, 90}, {c.border[0] + c.border[2] + 1, 300}})
    EXPECT_EQ(Sliced(squeezed, c.border, w, h), Sliced(sprite, c.border, w, h)) << "drawn at " << w << " x " << h;
}

float Unit(int v, int of) { return float(v) / float(of); }

const Case CASES[] = {
    // A panel's vertical gradient, with corners in the edges: the middle columns go.
    {"VerticalGradient",
     {10, 6, 12, 4},
     [](int x, int y) {
       return artgen::Color{Unit(y, 40), x < 10 ? 1.0f : 0.2f, x >= 48 ? 1.0f : 0.3f, 1};
     },
     10 + 1 + 12,
     40},
    // Alike rows (a tab's sides shade across): the rows go, the bottom edge being the second number.
    {"HorizontalGradient",
     {10, 6, 12, 4},
     [](int x, int y) {
       return artgen::Color{Unit(x, 60), y < 4 ? 1.0f : 0.0f, y >= 34 ? 1.0f : 0.5f, 1};
     },
     60,
     4 + 1 + 6},
    {"OneColour",
     {8, 8, 8, 8},
     [](int, int) {
       return artgen::Color{0.2f, 0.4f, 0.6f, 0.5f};
     },
     17,
     17},
    // One pixel off in the middle (a well drawn in a card), here in its last column and row, keeps the
    // sprite whole.
    {"OnePixelOff",
     {10, 6, 12, 4},
     [](int x, int y) {
       return x == 47 && y == 33 ? artgen::Color{1, 0, 0, 1} : artgen::Color{0, 0, 1, 1};
     },
     60,
     40},
};

INSTANTIATE_TEST_SUITE_P(Sprites, SqueezedMiddle, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
