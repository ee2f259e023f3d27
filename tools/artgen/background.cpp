// The sky behind the level: a 2048 x 1024 dusk panorama that repeats horizontally.
#include <cmath>

#include "art.h"
#include "sheet.h"

namespace artgen {
namespace {

constexpr int W = 2048, H = 1024;

// A skyline made of sines with whole periods across the width, so both edges meet.
float Ridge(float x, float base, float amp, int seed) {
  float a = 2 * PI * x / W;
  float s =
      std::sin(a * 2 + seed) * 0.5f + std::sin(a * 5 + seed * 1.7f) * 0.3f + std::sin(a * 11 + seed * 2.3f) * 0.2f;
  return base - amp * s;
}

Shape Below(float base, float amp, int seed) {
  return {[=](Vec p) { return (Ridge(p.x, base, amp, seed) - p.y) * 0.7f; }, 0, base - amp * 1.2f, float(W), float(H)};
}

void DrawSky(Canvas& c) {
  c.SetWrap(W);
  Shape all = RoundRect(0, 0, W, H, 0);
  // Deep blue at the top, violet, then a warm orange glow at the horizon.
  c.Fill(all, [](Vec p) {
    float t = p.y / H;
    Color col = Mix(Hex(0x1a2358), Hex(0x5a3f8c), SmoothStep(0.0f, 0.45f, t));
    col = Mix(col, Hex(0xe8726a), SmoothStep(0.35f, 0.62f, t));
    col = Mix(col, Hex(0xffb86a), SmoothStep(0.55f, 0.75f, t));
    return Mix(col, Hex(0xffd79a), SmoothStep(0.72f, 0.9f, t));
  });
  // Stars in the upper sky, fading towards the glow.
  for (int i = 0; i < 90; ++i) {
    float x = Noise(i * 7.3f, 1.1f, 11) * W, y = Noise(i * 3.1f, 9.7f, 12) * H * 0.38f;
    float r = 1.0f + Noise(i * 1.7f, 4.4f, 13) * 1.6f;
    c.Fill(Circle({x, y}, r), WithAlpha(pal::white, 0.75f * (1 - y / (H * 0.42f))), 1.5f);
  }
  // A low sun behind the hills.
  Vec sun{W * 0.62f, H * 0.7f};
  c.Fill(Circle(sun, 260), WithAlpha(Hex(0xffe0a0), 0.35f), 260);
  c.Fill(Circle(sun, 80), Linear({0, sun.y - 80}, {0, sun.y + 80}, Hex(0xfff4c8), Hex(0xffc070)), 3);
  // Soft clouds: clusters of blurred ellipses, lit from below by the sun.
  struct Cloud {
    float x, y, s;
  };
  for (Cloud cl : {Cloud{220, 260, 1.0f}, Cloud{760, 170, 0.8f}, Cloud{1180, 330, 1.2f}, Cloud{1640, 220, 0.9f},
                   Cloud{1980, 400, 0.7f}}) {
    for (int k = 0; k < 5; ++k) {
      float dx = (k - 2) * 55 * cl.s, dy = -std::cos((k - 2) * 0.7f) * 26 * cl.s;
      Shape puff = Ellipse({cl.x + dx, cl.y + dy}, 70 * cl.s, 38 * cl.s);
      Color top = Mix(Hex(0x8a6cb8), Hex(0xf0b0c0), cl.y / 500);
      c.Fill(
          puff,
          Linear({0, cl.y - 60 * cl.s}, {0, cl.y + 40 * cl.s}, WithAlpha(top, 0.75f), WithAlpha(Hex(0xffc8a0), 0.8f)),
          18);
    }
  }
  // Distant islands in three layers, each nearer one darker and more saturated.
  struct Layer {
    float base, amp;
    int seed;
    Color top, bottom;
  };
  for (Layer l : {Layer{780, 50, 1, Hex(0xc07aa0), Hex(0xe0a0a0)}, Layer{840, 60, 4, Hex(0x8a5a96), Hex(0xb07890)},
                  Layer{900, 45, 7, Hex(0x4e3a78), Hex(0x6a4a80)}}) {
    c.Fill(Below(l.base, l.amp, l.seed), Linear({0, l.base - l.amp}, {0, float(H)}, l.top, l.bottom), 2);
    // Haze at the foot of each layer blends it into the next.
    c.Fill(RoundRect(0, l.base + l.amp * 0.3f, W, 60, 0), WithAlpha(Hex(0xffb890), 0.18f), 40);
  }
  // Far sea at the bottom, catching the sun.
  c.Fill(RoundRect(0, 940, W, 84, 0), Linear({0, 940}, {0, float(H)}, Hex(0x3a8aa0), Hex(0x1d5a78)));
  for (int i = 0; i < 14; ++i) {
    float x = sun.x - 120 + Noise(i * 2.3f, 0.5f, 21) * 240, y = 950 + i * 5.0f;
    c.Fill(Capsule({x, y}, {x + 40 + i * 3.0f, y}, 1.5f), WithAlpha(Hex(0xffe0a0), 0.6f));
  }
}

}  // namespace

bool MakeBackground(const std::string& assets) {
  Sheet bg("Background", 100, W);
  Image img(W, H);
  Canvas c(img);
  DrawSky(c);
  // A whole-panorama sprite sits flush to the edges: no padding, or the seam would show.
  SpriteEntry e{"Background", std::move(img), 0.5f, 0.5f, std::nullopt};
  bg.AddFlush(std::move(e));
  return bg.Write(assets + "/Sprites");
}

}  // namespace artgen
