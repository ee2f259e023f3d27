// The skies behind the levels: one small panorama a look (dawn, noon, dusk, night, storm), each
// repeating horizontally, and the tints the game lays on the platforms, the land and the water under it.
// A sky is soft, so it is painted small and stretched to the screen: the picture is decoded only for
// the moment its copy at the screen's size is made, and the browser downloads little.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "art.h"
#include "sheet.h"

namespace artgen {
namespace {

// Painted in design units of a 2048 x 1024 panorama, written at 640 x 320.
constexpr float W = 2048, H = 1024;
constexpr float SCALE = 0.3125f;

struct Stop {
  float at;
  Color color;
};

struct Look {
  const char* name;
  std::vector<Stop> sky;  // top to horizon, from 0 (top) to 1 (bottom)
  int stars;              // how many, in the upper sky
  float starAlpha;
  // The sun or the moon; radius 0 for none.
  Vec sun;
  float sunRadius;
  Color sunTop, sunBottom, glow;
  float glowAlpha;
  bool moon;  // a crescent, lit from the right
  // Clouds: how many, their colour at the top and lit from below, and how heavy.
  int clouds;
  Color cloudTop, cloudLit;
  float cloudAlpha, cloudSize;
  bool rain;
  // Three layers of distant islands, far to near, and the haze between them.
  Color island[3][2];
  Color haze;
  // The far sea and the light on it.
  Color seaTop, seaBottom, glint;
  // What the game lays over the world in this look, as multiplying tints, and the colour the sky
  // passes through on the way to it in a free run.
  Color land, platforms, waterSurface, veil;
};

// The water's depth below its surface pictures: the colour of the surface picture's foot, under the
// look's tint, so the two meet without a seam.
const Color WATER_DEPTH = Hex(0x175c73);

Color C(uint32_t rgb) { return Hex(rgb); }

std::vector<Look> Looks() {
  // The free run passes through them in this order, from the first.
  // clang-format off
  return {
      {"Dusk",
       {{0, C(0x1a2358)}, {0.45f, C(0x5a3f8c)}, {0.62f, C(0xe8726a)}, {0.75f, C(0xffb86a)}, {0.9f, C(0xffd79a)}},
       90, 0.75f,
       {W * 0.62f, H * 0.7f}, 80, C(0xfff4c8), C(0xffc070), C(0xffe0a0), 0.35f, false,
       5, C(0x8a6cb8), C(0xffc8a0), 0.8f, 1.0f, false,
       {{C(0xc07aa0), C(0xe0a0a0)}, {C(0x8a5a96), C(0xb07890)}, {C(0x4e3a78), C(0x6a4a80)}}, C(0xffb890),
       C(0x3a8aa0), C(0x1d5a78), C(0xffe0a0),
       C(0xfff0e4), C(0xffeee2), C(0xfff4f0), C(0xc07a8c)},
      {"Night",
       {{0, C(0x050820)}, {0.4f, C(0x0e1540)}, {0.7f, C(0x1c2a60)}, {0.9f, C(0x2e4a7a)}},
       170, 0.85f,
       {W * 0.28f, H * 0.2f}, 52, C(0xfdfbe8), C(0xdfe4f0), C(0xb8c8ff), 0.22f, true,
       4, C(0x1a2248), C(0x46588c), 0.7f, 0.9f, false,
       {{C(0x25336a), C(0x2c3c70)}, {C(0x1a2452), C(0x202c5a)}, {C(0x0e1536), C(0x141c40)}}, C(0x4a6aa8),
       C(0x1a3460), C(0x0a1630), C(0xdfe8ff),
       C(0x8a94c8), C(0x8c98cc), C(0x6a80c4), C(0x18244e)},
      {"Dawn",
       {{0, C(0x2a3a7c)}, {0.35f, C(0x7a6ab0)}, {0.6f, C(0xe89ab4)}, {0.78f, C(0xffc4a4)}, {0.92f, C(0xfff0cc)}},
       40, 0.5f,
       {W * 0.3f, H * 0.78f}, 90, C(0xfffbe6), C(0xffd8a8), C(0xfff0d0), 0.45f, false,
       6, C(0x9a88c8), C(0xffd4c4), 0.75f, 0.9f, false,
       {{C(0xb8b0dc), C(0xd8c4de)}, {C(0x8a8cc4), C(0xa8a0cc)}, {C(0x5a5c98), C(0x7070a8)}}, C(0xffd8d0),
       C(0x6aa4c8), C(0x30608e), C(0xfff4dc),
       C(0xfff0f0), C(0xffeeee), C(0xf0e4ff), C(0xe8b0b8)},
      {"Noon",
       {{0, C(0x1e6ed8)}, {0.4f, C(0x4a9cf0)}, {0.75f, C(0x9ad0fa)}, {0.9f, C(0xd8f0ff)}},
       0, 0,
       {W * 0.75f, H * 0.17f}, 62, C(0xffffff), C(0xfff4c0), C(0xfffbe0), 0.5f, false,
       9, C(0xffffff), C(0xd8e6f4), 0.95f, 1.05f, false,
       {{C(0x9cc8dc), C(0xb4dce8)}, {C(0x5eae9e), C(0x7cc0b0)}, {C(0x3a8a64), C(0x4e9c70)}}, C(0xe0f4ff),
       C(0x2ab0d0), C(0x0e74a0), C(0xffffff),
       C(0xffffff), C(0xffffff), C(0xffffff), C(0x8cc4f0)},
      {"Storm",
       {{0, C(0x23282f)}, {0.4f, C(0x3e4650)}, {0.7f, C(0x5e6872)}, {0.9f, C(0x8a949c)}},
       0, 0,
       {0, 0}, 0, C(0), C(0), C(0), 0, false,
       14, C(0x2a2f36), C(0x6a727c), 0.92f, 1.35f, true,
       {{C(0x6a747e), C(0x7a848c)}, {C(0x4e5862), C(0x5c6670)}, {C(0x343c46), C(0x404852)}}, C(0x9aa4ac),
       C(0x3e5a64), C(0x1e343e), C(0xc8d4dc),
       C(0xb4bcc6), C(0xb8c0ca), C(0x98aaa8), C(0x505a64)},
  };
  // clang-format on
}

// A skyline made of sines with whole periods across the width, so both edges meet.
float Ridge(float x, float base, float amp, int seed) {
  float a = 2 * PI * x / W;
  float s =
      std::sin(a * 2 + seed) * 0.5f + std::sin(a * 5 + seed * 1.7f) * 0.3f + std::sin(a * 11 + seed * 2.3f) * 0.2f;
  return base - amp * s;
}

Shape Below(float base, float amp, int seed) {
  return {[=](Vec p) { return (Ridge(p.x, base, amp, seed) - p.y) * 0.7f; }, 0, base - amp * 1.2f, W, H};
}

// Softness is given in pixels of the full-size design; the picture is smaller.
float Soft(float designPixels) { return std::max(1.0f, designPixels * SCALE); }

void DrawSky(Canvas& c, const Look& look) {
  c.SetWrap(W);
  Shape all = RoundRect(0, 0, W, H, 0);
  c.Fill(all, [&](Vec p) {
    float t = p.y / H;
    Color col = look.sky.front().color;
    for (std::size_t i = 1; i < look.sky.size(); ++i)
      col = Mix(col, look.sky[i].color, SmoothStep(look.sky[i - 1].at, look.sky[i].at, t));
    return col;
  });
  for (int i = 0; i < look.stars; ++i) {
    float x = Noise(i * 7.3f, 1.1f, 11) * W, y = Noise(i * 3.1f, 9.7f, 12) * H * 0.5f;
    // At least a pixel and a half across in the small picture, so a star stretched to the screen stays round.
    float r = 2.2f + Noise(i * 1.7f, 4.4f, 13) * 2.4f;
    float fade = 1 - y / (H * 0.6f);
    c.Fill(Circle({x, y}, r), WithAlpha(pal::white, look.starAlpha * fade), 1.5f);
  }
  if (look.sunRadius > 0) {
    Vec sun = look.sun;
    float r = look.sunRadius;
    c.Fill(Circle(sun, r * 3.2f), WithAlpha(look.glow, look.glowAlpha), Soft(r * 3.2f));
    Shape disc = Circle(sun, r);
    // The moon's dark side: a disc cut away to its left.
    if (look.moon) disc = Subtract(disc, Circle({sun.x - r * 0.45f, sun.y - r * 0.15f}, r * 0.85f));
    c.Fill(disc, Linear({0, sun.y - r}, {0, sun.y + r}, look.sunTop, look.sunBottom), Soft(3));
  }
  // Clouds: clusters of blurred ellipses, darker on top and lit from below.
  for (int i = 0; i < look.clouds; ++i) {
    float x = (i + 0.3f + Noise(i * 2.1f, 0.7f, 31) * 0.5f) * W / float(look.clouds);
    float y = 140 + Noise(i * 1.3f, 5.1f, 32) * 300 * (look.rain ? 0.5f : 1.0f);
    float s = look.cloudSize * (0.7f + Noise(i * 4.7f, 2.2f, 33) * 0.5f);
    for (int k = 0; k < 5; ++k) {
      float dx = (k - 2) * 55 * s, dy = -std::cos((k - 2) * 0.7f) * 26 * s;
      Shape puff = Ellipse({x + dx, y + dy}, 70 * s, 38 * s);
      c.Fill(puff,
             Linear({0, y - 60 * s}, {0, y + 40 * s}, WithAlpha(look.cloudTop, look.cloudAlpha),
                    WithAlpha(look.cloudLit, look.cloudAlpha)),
             Soft(18));
    }
  }
  if (look.rain) {
    // Slanting veils of rain falling from the clouds to the horizon.
    for (int i = 0; i < 40; ++i) {
      float x = Noise(i * 5.3f, 0.3f, 41) * W, y = 260 + Noise(i * 2.9f, 7.1f, 42) * 300;
      float len = 180 + Noise(i * 3.7f, 1.9f, 43) * 260;
      c.Fill(Capsule({x, y}, {x - len * 0.35f, y + len}, 2.2f), WithAlpha(Hex(0xc8d0d8), 0.16f), Soft(4));
    }
  }
  for (int l = 0; l < 3; ++l) {
    float base = 780 + l * 60.0f, amp = l == 1 ? 60.0f : l == 0 ? 50.0f : 45.0f;
    int seed = 1 + l * 3;
    c.Fill(Below(base, amp, seed), Linear({0, base - amp}, {0, H}, look.island[l][0], look.island[l][1]), Soft(2));
    // Haze at the foot of each layer blends it into the next.
    c.Fill(RoundRect(0, base + amp * 0.3f, W, 60, 0), WithAlpha(look.haze, 0.18f), Soft(40));
  }
  c.Fill(RoundRect(0, 940, W, 84, 0), Linear({0, 940}, {0, H}, look.seaTop, look.seaBottom));
  // Light on the far sea under the sun or the moon; whitecaps in a storm.
  float under = look.sunRadius > 0 ? look.sun.x : W * 0.5f;
  float spread = look.sunRadius > 0 ? 240.0f : W;
  int glints = look.sunRadius > 0 ? 14 : 40;
  for (int i = 0; i < glints; ++i) {
    float x = under - spread / 2 + Noise(i * 2.3f, 0.5f, 21) * spread, y = 950 + (i % 14) * 5.0f;
    c.Fill(Capsule({x, y}, {x + 40 + (i % 14) * 3.0f, y}, 2.0f), WithAlpha(look.glint, 0.6f), Soft(1.5f));
  }
}

std::string HexOf(Color c) {
  char text[8];
  auto byte = [](float v) { return int(std::lround(Clamp01(v) * 255)); };
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

}  // namespace

bool MakeBackground(const std::string& assets) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Look& look : Looks()) {
    Image img(int(W * SCALE), int(H * SCALE));
    Canvas c(img, SCALE);
    DrawSky(c, look);
    std::string picture = std::string("Sky") + look.name + ".png";
    if (!SavePng(img, assets + "/Sprites/" + picture)) return false;
    list.push_back({{"name", look.name},
                    {"sky", picture},
                    {"land", HexOf(look.land)},
                    {"platforms", HexOf(look.platforms)},
                    {"waterSurface", HexOf(look.waterSurface)},
                    {"waterDepth", HexOf({WATER_DEPTH.r * look.waterSurface.r, WATER_DEPTH.g * look.waterSurface.g,
                                          WATER_DEPTH.b * look.waterSurface.b, 1})},
                    {"veil", HexOf(look.veil)}});
  }
  // One look a line, as the sheets list their sprites.
  std::ofstream out(assets + "/Sprites/Looks.json");
  out << "{ \"looks\": [\n";
  for (std::size_t i = 0; i < list.size(); ++i) out << "    " << list[i].dump() << (i + 1 < list.size() ? ",\n" : "\n");
  out << "  ]\n}\n";
  return bool(out);
}

}  // namespace artgen
