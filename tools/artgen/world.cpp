// The world sheet: the hero and cape, hook, platforms and debris, start zone, finish, coins,
// crosshair, water and particles. One design unit is one pixel; 100 pixels make a metre.
#include <cmath>

#include "art.h"
#include "sheet.h"

namespace artgen {
namespace {

// Every hero pose and the separate cape use this frame, with the hip at {31, 44} inside it.
// Changing the size means moving that point in both DrawHero and DrawGlideCape.
constexpr int HERO_W = 64, HERO_H = 72;

// Limb angles are measured from straight down, positive swinging forward (to the right,
// the way the hero travels).
struct Pose {
  float tilt = 0;  // whole body lean, radians, positive leans forward
  float bob = 0;   // vertical shift of the upper body (breathing)
  float armFront = 0.2f, armBack = -0.2f;
  float thighFront = 0.1f, shinFront = 0.0f;
  float thighBack = -0.1f, shinBack = -0.1f;
  float scarf = 0;  // flutter of the little cape, 0..1
};

// Sprite y grows downwards, so an angle of 0 gives {0, 1}, straight down, and PI / 2 gives {1, 0},
// straight ahead.
Vec Dir(float angle) { return {std::sin(angle), std::cos(angle)}; }

void Part(Canvas& c, const Shape& s, const Paint& body, float ol = 1.6f) { c.Outlined(s, body, pal::ink, ol); }

// Every point of the figure goes through the body lean around the hips.
struct Body {
  Vec hip{31, 44};
  float tilt;
  // The hip is the fixed point of the turn: it maps to itself for any tilt, and a tilt of 0 leaves
  // each point where it was.
  Vec P(Vec p) const { return hip + Rotate(p - hip, tilt); }
};

// Paints from back to front: cape, rear arm, rear leg, torso, front leg, head, front arm. Each
// part covers the ones before it, so the order of calls is what gives the figure depth. The bob
// moves the shoulders, neck, head and cape but not the hip, so the boots stay put while the hero
// breathes.
void DrawHero(Canvas& c, const Pose& pose) {
  Body b{{31, 44}, pose.tilt};
  Vec shoulder = b.P({32, 29 + pose.bob});
  Vec neck = b.P({32, 26 + pose.bob});
  Vec head = b.P({34, 16 + pose.bob});
  Vec hip = b.hip;
  // Both angles are absolute, measured from straight down plus the lean; the shin is not relative
  // to the thigh. With a tilt of -0.25, a thigh of 0.7 and a shin of 0.2 point along 0.45 and
  // -0.05.
  auto limb = [&](Vec from, float a1, float l1, float a2, float l2) {
    Vec knee = from + Dir(a1 + pose.tilt) * l1;
    Vec foot = knee + Dir(a2 + pose.tilt) * l2;
    return std::pair{knee, foot};
  };
  // The rear limbs get darker colours, so they stay apart from the front ones where they overlap.
  Color suitBack = Shade(pal::suit, -0.25f), skinBack = Shade(pal::skin, -0.15f);
  auto leg = [&](float thigh, float shin, Color col) {
    auto [knee, foot] = limb(hip, thigh, 10, shin, 10);
    // Thigh and shin are joined before outlining; outlined one by one, they would show an ink line
    // across the knee.
    Shape s = Union(Capsule(hip, knee, 3.8f), Capsule(knee, foot, 3.4f));
    Part(c, s, Solid(col));
    // Boot.
    Vec toe = foot + Rotate(Dir(shin + pose.tilt), -PI / 2) * 3.5f;
    // The toe lies a quarter turn from the shin, so the boot turns with the lower leg and needs no
    // angle of its own in the pose.
    Part(c, Capsule(foot, toe, 3.0f), Solid(Shade(pal::woodDark, -0.2f)), 1.4f);
  };
  // Upper arm and forearm share one angle, so arms are always straight, unlike the legs.
  auto arm = [&](float angle, Color sleeve, Color hand) {
    Vec elbow = shoulder + Dir(angle + pose.tilt) * 8;
    Vec wrist = elbow + Dir(angle + pose.tilt) * 7;
    Part(c, Union(Capsule(shoulder, elbow, 3.2f), Capsule(elbow, wrist, 2.8f)), Solid(sleeve));
    Part(c, Circle(wrist + Dir(angle + pose.tilt) * 1.5f, 3.0f), Solid(hand), 1.4f);
  };

  // The little cape trails behind the shoulders in every pose.
  float flutter = pose.scarf * 4;
  // Flutter runs from 0 to 4 pixels and pulls the free corners backwards, while the two neck
  // corners stay fixed. At scarf 0.5 it is 2, which moves the lowest corner from {18, 47} to {16,
  // 45} before bob and lean.
  Shape scarf = Polygon({b.P({28, 26 + pose.bob}), b.P({35, 26 + pose.bob}), b.P({24 - flutter, 44 + pose.bob}),
                         b.P({18 - flutter, 47 + pose.bob - flutter}), b.P({20 - flutter * 1.5f, 40 + pose.bob})});
  Part(c, Offset(scarf, 1.0f), Linear(neck, b.P({18, 46}), pal::red, pal::redDark));

  arm(pose.armBack, suitBack, skinBack);
  leg(pose.thighBack, pose.shinBack, Shade(pal::suit, -0.35f));
  // Torso with a belt.
  Shape torso = Capsule(neck + Vec{0, 1}, hip + (neck - hip) * 0.08f, 7.2f);
  Part(c, torso, Linear(neck, hip, pal::suitLight, pal::suit));
  Vec beltL = b.P({24, 41}), beltR = b.P({40, 41});
  // The belt is clipped to the torso because its capsule is wider than the body; unclipped, its
  // ends would stick out past the ink outline.
  c.Fill(Intersect(torso, Capsule(beltL, beltR, 1.8f)), Hex(0x5a3418));
  c.Fill(Circle(b.P({33, 41}), 1.6f), pal::gold);
  leg(pose.thighFront, pose.shinFront, pal::suit);
  // Head: face, aviator cap with goggles.
  Part(c, Circle(head, 9.5f), Radial(head + Vec{-2, -3}, 12, Shade(pal::skin, 0.2f), pal::skin));
  // The cap is the overlap of a circle just larger than the head with one shifted back and up,
  // which leaves the lower front of the head bare as the face.
  Shape cap = Intersect(Circle(head, 9.6f), Circle(head + Rotate({-3, -6}, pose.tilt), 9.0f));
  c.Fill(cap, Linear(head + Vec{0, -10}, head, Hex(0x9a5a2a), Hex(0x6a3a1a)));
  // Face details are offsets from the head turned by the tilt, so they keep their place on it as
  // the body leans.
  Vec eye = head + Rotate({4.5f, 0.5f}, pose.tilt);
  c.Fill(Circle(eye, 1.6f), pal::ink);
  c.Fill(Circle(head + Rotate({2.2f, 4.2f}, pose.tilt), 1.8f), WithAlpha(Hex(0xff8f8f), 0.6f));
  Vec goggle = head + Rotate({1.0f, -5.0f}, pose.tilt);
  Part(c, Circle(goggle, 2.8f), Solid(pal::gemLight), 1.2f);
  // The glint's offset is not turned by the tilt, so the light keeps coming from the upper left in
  // every pose.
  c.Fill(Circle(goggle + Vec{-0.8f, -0.8f}, 0.9f), pal::white);
  // The front arm comes last because in the swing poses it is raised and must pass in front of the
  // torso and head.
  arm(pose.armFront, pal::suitLight, pal::skin);
}

// The gliding cape: wide panels spread from the shoulders of the glide pose, drawn behind.
void DrawGlideCape(Canvas& c, float wave) {
  Pose glide;
  // Must equal the tilt of the glide frames in MakeWorld; otherwise the shoulder point worked out
  // here no longer meets the hero's shoulders.
  glide.tilt = 0.9f;
  Body b{{31, 44}, glide.tilt};
  Vec s = b.P({30, 28});
  // The offsets from the shoulder are in sprite axes and are not turned with the body. A larger
  // wave raises the upper edge and lowers the rear and bottom corners, so the cape billows about a
  // fixed front edge.
  Shape cape = Polygon({s + Vec{2, -2}, s + Vec{-4, -16 - wave}, s + Vec{-18, -12 - wave}, s + Vec{-28, -2 + wave},
                        s + Vec{-26, 8}, s + Vec{-14, 10 + wave}, s + Vec{-4, 8}});
  cape = Offset(cape, 1.0f);
  c.Outlined(cape, Linear(s + Vec{0, -16}, s + Vec{-26, 10}, pal::red, pal::redDark), pal::ink, 1.6f);
  // Two fold lines fan out from the shoulder: k = 0.35 ends at an offset of {-11.7, -7} and k =
  // 0.7 at {-19.4, 0}.
  for (float k : {0.35f, 0.7f}) {
    Vec a = s + Vec{-2, 0};
    Vec e = s + Vec{-4 - 22 * k, -14 + 20 * k};
    c.Fill(Capsule(a, e, 0.8f), WithAlpha(pal::redDark, 0.7f));
  }
  c.Fill(Polygon({s + Vec{-2, -3}, s + Vec{-5, -13 - wave}, s + Vec{-14, -10 - wave}}), WithAlpha(pal::redLight, 0.5f));
}

// Ring, bracket and plank are painted in that order. The bracket hides the top of the ring, and
// the plank, which reaches down to y 23, hides the top of the bracket, so the fitting seems to
// come out from beneath.
void DrawPlatform(Canvas& c, bool cracked) {
  // The hook point hangs under the plank: the line hooks it from below.
  Shape bracket = RoundRect(72, 18, 16, 8, 2);
  Shape ring = Ring({80, 28}, 4.2f, 2.6f);
  Part(c, ring, Solid(pal::metal), 1.5f);
  Part(c, bracket, Linear({72, 0}, {88, 0}, pal::metalLight, pal::metalDark), 1.5f);
  DrawPlank(c, 4, 3, 152, 20, 2.0f, cracked);
  // The bolt straddles the plank's lower edge, so it has to follow DrawPlank or its upper part
  // would be hidden.
  c.Fill(Circle({80, 22}, 1.4f), pal::metalDark);
}

void DrawDebris(Canvas& c, int i) {
  // The index is used unchecked, so i must stay within 0..3, the range MakeWorld loops over. A new
  // piece needs that loop extended, and its points need to keep a margin inside the 30 by 20
  // sprite for the outline.
  static const std::vector<std::vector<Vec>> pieces = {
      {{3, 6}, {22, 3}, {25, 12}, {14, 17}, {4, 14}},
      {{4, 4}, {14, 3}, {18, 14}, {6, 16}},
      {{3, 8}, {12, 3}, {27, 6}, {26, 14}, {9, 15}},
      {{5, 3}, {13, 5}, {12, 13}, {3, 11}},
  };
  Shape s = Polygon(pieces[i]);
  Part(c, s, Linear({0, 3}, {0, 16}, pal::woodLight, pal::woodDark), 1.5f);
  // Clipping a 6 pixel strip to the piece lights just its upper edge, whatever its shape.
  c.Fill(Intersect(s, RoundRect(0, 0, 30, 6, 0)), WithAlpha(pal::woodLight, 0.6f));
}

// The springs go first, so that the pad covers their tops and the base bar their feet.
void DrawBouncy(Canvas& c) {
  for (float x : {26.0f, 134.0f}) {
    for (int k = 0; k < 3; ++k) {
      float y = 17 + k * 3.6f;
      // Each turn is a bar that drops 2.4 pixels from right to left. Three of them, 3.6 pixels
      // apart, read as a coil.
      Part(c, Capsule({x - 7, y + 1.2f}, {x + 7, y - 1.2f}, 1.4f), Solid(pal::metal), 1.2f);
    }
  }
  Shape pad = RoundRect(4, 3, 152, 15, 7.5f);
  Part(c, pad, Linear({0, 3}, {0, 18}, pal::tealLight, pal::tealDark), 2.0f);
  for (int i = 0; i < 6; ++i) c.Fill(RoundRect(16 + i * 23.0f, 7, 12, 5, 2.5f), WithAlpha(pal::greenLight, 0.55f));
  c.Fill(RoundRect(10, 4.5f, 140, 2.5f, 1.2f), WithAlpha(pal::white, 0.6f));
  Part(c, RoundRect(12, 25, 136, 4, 2), Solid(pal::metalDark), 1.0f);
}

// MakeWorld derives the sprite's pivot from this value too, so the drawing and the standing height
// move together. The space above it has to hold the grass blades, whose tips reach 28 pixels
// higher.
constexpr float START_TOP = 40;  // height in the sprite where the hero stands

void DrawStartZone(Canvas& c) {
  Color rockDark = Hex(0x6e4a3e), rockLight = Hex(0xe2b48a);
  std::vector<Vec> cliff = {{20, START_TOP}, {396, START_TOP}, {388, 120}, {372, 190}, {380, 250},
                            {366, 300},      {40, 300},        {30, 230},  {12, 160},  {22, 90}};
  Shape body = Offset(Polygon(cliff), -4);
  body = Offset(body, 4);
  // The rock darkens with depth, from a mix of 0.1 at the top to about 0.97 at y 300. Noise above
  // 0.55 adds dark patches, which take at most 45 percent more of the dark colour. The lambda
  // refers to local colours, so it must not be used after this function returns.
  Paint stone = [&](Vec p) {
    float n = Fbm(p.x / 40, p.y / 40, 7, 4);
    Color base = Mix(rockLight, rockDark, (p.y - START_TOP) / 300 + 0.1f);
    return Mix(base, rockDark, SmoothStep(0.55f, 0.8f, n) * 0.45f);
  };
  c.Outlined(body, stone, pal::ink, 3);
  // Strata lines and a few stones.
  for (int i = 0; i < 4; ++i) {
    float y = 110 + i * 48.0f;
    // Lines and stones run past the cliff's uneven sides, so each is clipped to the body. Odd
    // lines start 8 pixels lower on the left, which breaks up the even spacing.
    c.Fill(Intersect(body, Capsule({30, y + (i % 2) * 8}, {380, y - 6}, 2.0f)), WithAlpha(rockDark, 0.4f));
  }
  for (auto [x, y, r] :
       {std::tuple{90.0f, 150.0f, 14.0f}, {260.0f, 130.0f, 11.0f}, {190.0f, 220.0f, 16.0f}, {320.0f, 240.0f, 10.0f}}) {
    c.Fill(Intersect(body, Ellipse({x, y}, r * 1.3f, r)), WithAlpha(rockLight, 0.55f));
    c.Fill(Intersect(body, Ellipse({x + 2, y + 3}, r * 1.1f, r * 0.7f)), WithAlpha(rockDark, 0.25f));
  }
  // Shadow under the grass lip.
  c.Fill(Intersect(body, RoundRect(0, START_TOP, 400, 24, 0)), WithAlpha(rockDark, 0.35f), 12);
  // Grass cap with drips over the edge.
  std::vector<Shape> grass = {RoundRect(12, START_TOP - 12, 388, 26, 13)};
  for (int i = 0; i < 9; ++i)
    grass.push_back(Circle({30.0f + i * 42, START_TOP + 12 + (i % 3) * 4.0f}, 9.0f + (i % 2) * 3));
  Shape cap = Union(grass);
  c.Outlined(cap, Linear({0, START_TOP - 12}, {0, START_TOP + 24}, pal::greenLight, pal::greenDark), pal::ink, 3);
  c.Fill(RoundRect(20, START_TOP - 9, 372, 6, 3), WithAlpha(Hex(0xe6ffb0), 0.7f));
  for (int i = 0; i < 14; ++i) {
    float x = 30 + i * 26.0f + (i % 3) * 5;
    // Blades are rooted at START_TOP - 10, just inside the cap, so no gap shows beneath them.
    // Their tips rise 22, 25 or 28 pixels above the ground line.
    c.Fill(Polygon({{x - 3, START_TOP - 10}, {x + 1, START_TOP - 22 - (i % 3) * 3.0f}, {x + 3, START_TOP - 10}}),
           pal::green);
  }
  for (float x : {70.0f, 230.0f, 330.0f}) {
    c.Fill(Circle({x, START_TOP - 12}, 3.5f), pal::white);
    c.Fill(Circle({x, START_TOP - 12}, 1.5f), pal::gold);
  }
}

// Also sets the finish sprite's pivot in MakeWorld, so moving the ground here moves the point the
// sprite is placed by.
constexpr float ISLAND_TOP = 236;  // height in the finish sprite of the island's ground

void DrawFinish(Canvas& c) {
  Shape island = Union(Ellipse({100, ISLAND_TOP + 20}, 94, 36), RoundRect(10, ISLAND_TOP - 4, 180, 26, 13));
  Paint sand = Linear({0, ISLAND_TOP}, {0, 300}, Hex(0xf2cf8a), Hex(0xa8704a));
  // The rectangle reaches beyond the bottom of the island on purpose; the intersection trims it to
  // the island's own curve.
  Shape lower = Intersect(island, RoundRect(0, ISLAND_TOP + 6, 200, 100, 0));
  c.Outlined(island, sand, pal::ink, 3);
  c.Fill(lower, Linear({0, ISLAND_TOP}, {0, 296}, Hex(0xc99468), Hex(0x7a4a34)));
  Shape turf = RoundRect(12, ISLAND_TOP - 8, 176, 18, 9);
  c.Outlined(turf, Linear({0, ISLAND_TOP - 8}, {0, ISLAND_TOP + 10}, pal::greenLight, pal::greenDark), pal::ink, 2.5f);
  // Pole and a waving flag with a star.
  Shape pole = RoundRect(94, 30, 9, ISLAND_TOP - 24, 4);
  c.Outlined(pole, Linear({94, 0}, {103, 0}, pal::metalLight, pal::metalDark), pal::ink, 2.5f);
  c.Outlined(Circle({98.5f, 28}, 8), Linear({0, 20}, {0, 36}, pal::goldLight, pal::goldDark), pal::ink, 2.5f);
  // The upper edge is listed from the pole outwards. The wave is multiplied by t, so it is zero at
  // the pole, where the cloth is fastened, and can reach 6 pixels towards the free end.
  std::vector<Vec> flag;
  for (int i = 0; i <= 16; ++i) {
    float t = i / 16.0f;
    flag.push_back({104 + t * 86, 42 + std::sin(t * PI * 2) * 6 * t});
  }
  // The lower edge runs back towards the pole, which closes the outline without crossing itself.
  // It uses the same wave, and the extra t * 6 narrows the flag from 58 pixels at the pole to 52
  // at the free end.
  for (int i = 16; i >= 0; --i) {
    float t = i / 16.0f;
    flag.push_back({104 + t * 86, 100 + std::sin(t * PI * 2) * 6 * t - t * 6});
  }
  Shape cloth = Polygon(flag);
  c.Outlined(cloth, Linear({104, 42}, {190, 100}, pal::red, pal::redDark), pal::ink, 2.5f);
  c.Fill(Intersect(cloth, RoundRect(104, 42, 90, 12, 0)), WithAlpha(pal::redLight, 0.5f));
  Shape star = Star({140, 70}, 18, 8, 0.1f);
  c.Outlined(star, Linear({0, 52}, {0, 88}, pal::goldLight, pal::gold), pal::ink, 2.0f);
  // A couple of rocks and a tuft on the island.
  c.Outlined(Ellipse({40, ISLAND_TOP - 6}, 14, 9),
             Linear({0, ISLAND_TOP - 15}, {0, ISLAND_TOP}, Hex(0xc6bcc4), Hex(0x7c7282)), pal::ink, 2);
  c.Outlined(Ellipse({160, ISLAND_TOP - 4}, 10, 7),
             Linear({0, ISLAND_TOP - 11}, {0, ISLAND_TOP}, Hex(0xc6bcc4), Hex(0x7c7282)), pal::ink, 2);
}

void DrawCrosshair(Canvas& c) {
  Vec m{15, 15};
  Shape marks = Ring(m, 9, 2.2f);
  for (int i = 0; i < 4; ++i) {
    Vec d = Rotate({0, -1}, i * PI / 2);
    // Each tick runs from 6.5 to 13 pixels out from the centre, so it crosses the ring at radius
    // 9.
    marks = Union(marks, Capsule(m + d * 6.5f, m + d * 13, 1.2f));
  }
  marks = Union(marks, Circle(m, 1.8f));
  // A copy grown by 1.3 pixels goes down first and leaves a dark rim, which keeps the pale marks
  // visible over bright scenery.
  c.Fill(Offset(marks, 1.3f), WithAlpha(pal::ink, 0.85f));
  c.Fill(marks, Hex(0xfff6d8));
}

// This is the repeat length of the tile and has to match the width given for WaterTile in
// MakeWorld. It should also stay a multiple of 25, so that the noise repeats after a whole number
// of cells, now 8.
constexpr float WATER_W = 200;

void DrawWaterTile(Canvas& c) {
  c.SetWrap(WATER_W);
  // Waves built from whole periods across the tile so the edges meet.
  auto surface = [](float x) {
    float a = 2 * PI * x / WATER_W;
    // The multipliers 2 and 5 must be whole numbers, or the crest would jump at the seam. The two
    // waves together keep the surface between y 8.2 and 19.8.
    return 14 + std::sin(a * 2) * 4 + std::sin(a * 5 + 1.3f) * 1.8f;
  };
  // Negative means inside, so all below the crest is water. The vertical gap overstates the
  // distance to a sloping edge, and the factor 0.9 shrinks it.
  Shape water{[&](Vec p) { return (surface(p.x) - p.y) * 0.9f; }, 0, 0, WATER_W, 100};
  Paint body = [&](Vec p) {
    // Depth is 0 at the crest and about 1 at the bottom of the tile, since the mean crest of 14
    // plus 86 makes 100.
    float depth = (p.y - surface(p.x)) / 86;
    Color col = Mix(Hex(0x3fd6c8), Hex(0x0d5470), depth * 1.1f);
    // The last argument is the noise period in cells. Without it, the light patches would not line
    // up from one tile to the next.
    float n = Fbm(p.x / 25, p.y / 12, 3, 3, WATER_W / 25);
    return Mix(col, Hex(0x7ff0e0), SmoothStep(0.62f, 0.78f, n) * 0.35f * (1 - depth));
  };
  c.Fill(water, body);
  // A band 4.4 pixels thick that follows the crest, from 0.7 above it to 3.7 below. Its lowest
  // point is about y 23.5, so bounds of 30 are enough.
  Shape foam{[&](Vec p) { return std::fabs(p.y - surface(p.x) - 1.5f) - 2.2f; }, 0, 0, WATER_W, 30};
  c.Fill(foam, WithAlpha(Hex(0xeafffb), 0.95f));
  // Broken highlight dashes below the crest.
  for (int i = 0; i < 6; ++i) {
    // The last dash starts at 177 and ends at 189, so none of them crosses the seam.
    float x = 12 + i * 33.0f;
    float y = surface(x) + 10 + (i % 3) * 9;
    c.Fill(Capsule({x, y}, {x + 12, y}, 1.3f), WithAlpha(pal::white, 0.35f));
  }
}

void DrawSparkle(Canvas& c) {
  Vec m{12, 12};
  c.Fill(Circle(m, 9), WithAlpha(pal::goldLight, 0.35f), 8);
  // Points alternate between tips 11 pixels from the centre and notches close to it, which gives
  // four thin rays.
  Shape star =
      Union(Polygon({{12, 1}, {14, 10}, {23, 12}, {14, 14}, {12, 23}, {10, 14}, {1, 12}, {10, 10}}), Circle(m, 2.5f));
  c.Fill(star, Radial(m, 11, pal::white, pal::goldLight));
}

}  // namespace

bool MakeWorld(const std::string& assets) {
  Sheet w("World", 100, 1024);
  // One vertical pivot for all hero frames and the cape. If they differed, the hero would jump
  // when the frame changes.
  const float hy = 0.5f;
  Pose swing[4];
  // Over frames 0 to 2 the body goes from leaning back to leaning forward while the legs swing
  // from front to back. Every value of frame 3 lies between those of frames 0 and 2, so it leads
  // back to the start. The named fields must follow the order in which Pose declares them; bob is
  // left out and stays 0.
  swing[0] = {.tilt = -0.25f,
              .armFront = 2.25f,
              .armBack = 2.5f,
              .thighFront = 0.7f,
              .shinFront = 0.2f,
              .thighBack = 0.4f,
              .shinBack = 0.1f,
              .scarf = 0.2f};
  swing[1] = {.tilt = -0.08f,
              .armFront = 2.3f,
              .armBack = 2.55f,
              .thighFront = 0.35f,
              .shinFront = -0.2f,
              .thighBack = 0.0f,
              .shinBack = -0.4f,
              .scarf = 0.6f};
  swing[2] = {.tilt = 0.1f,
              .armFront = 2.35f,
              .armBack = 2.6f,
              .thighFront = -0.1f,
              .shinFront = -0.6f,
              .thighBack = -0.35f,
              .shinBack = -0.8f,
              .scarf = 1.0f};
  swing[3] = {.tilt = -0.05f,
              .armFront = 2.3f,
              .armBack = 2.55f,
              .thighFront = 0.25f,
              .shinFront = -0.1f,
              .thighBack = -0.1f,
              .shinBack = -0.5f,
              .scarf = 0.5f};
  for (int i = 0; i < 4; ++i)
    w.Add(
        "Avatar_Swing_" + std::to_string(i), HERO_W, HERO_H, 1, [&](Canvas& c) { DrawHero(c, swing[i]); }, 0.5f, hy);
  for (int i = 0; i < 2; ++i) {
    // The two glide frames differ by small arm and leg shifts and by half the flutter. The tilt is
    // repeated in DrawGlideCape and has to change in both places.
    Pose g{.tilt = 0.9f,
           .armFront = 0.75f - i * 0.12f,
           .armBack = -2.2f + i * 0.12f,
           .thighFront = -0.15f + i * 0.15f,
           .shinFront = -0.35f,
           .thighBack = -0.35f - i * 0.1f,
           .shinBack = -0.6f,
           .scarf = 1.0f - i * 0.5f};
    w.Add(
        "Avatar_Glide_" + std::to_string(i), HERO_W, HERO_H, 1, [&](Canvas& c) { DrawHero(c, g); }, 0.5f, hy);
  }
  for (int i = 0; i < 2; ++i) {
    Pose idle{.tilt = 0,
              .bob = i * 0.8f,
              .armFront = 0.15f,
              .armBack = -0.15f,
              .thighFront = 0.08f,
              .shinFront = 0.0f,
              .thighBack = -0.08f,
              .shinBack = 0.0f,
              .scarf = i * 0.3f};
    // Stood hero: lift the figure so the boots rest on the bottom of the frame.
    w.Add(
        "Avatar_Idle_" + std::to_string(i), HERO_W, HERO_H, 1, [&](Canvas& c) { DrawHero(c, idle); }, 0.5f, hy);
  }
  // Same frame size and pivot as the glide poses, so the cape fits when both are placed at one
  // point.
  w.Add(
      "Cape", HERO_W, HERO_H, 1, [](Canvas& c) { DrawGlideCape(c, 0); }, 0.5f, hy);
  w.Add("Hook", 25, 25, 1, [](Canvas& c) { DrawHook(c, {12.5f, 12.5f}, 10.5f, 1.3f); });
  w.Add("Platform", 160, 35, 1, [](Canvas& c) { DrawPlatform(c, false); });
  w.Add("PlatformCracked", 160, 35, 1, [](Canvas& c) { DrawPlatform(c, true); });
  for (int i = 0; i < 4; ++i) w.Add("Debris_" + std::to_string(i), 30, 20, 1, [i](Canvas& c) { DrawDebris(c, i); });
  w.Add("BouncyPlatform", 160, 30, 1, DrawBouncy);
  // The pivot is a fraction measured up from the bottom, while the drawing's y runs down, hence
  // the subtraction: (300 - 40) / 300 is about 0.87.
  w.Add("StartZone", 400, 300, 1, DrawStartZone, 0.5f, (300 - START_TOP) / 300);
  w.Add("Finish", 200, 300, 1, DrawFinish, 0.5f, (300 - ISLAND_TOP) / 300);
  for (int i = 0; i < 6; ++i) {
    // Six frames cover half a turn, with widths of 1, 0.87, 0.5, 0, 0.5 and 0.87; the next step
    // would be full width again, so the loop closes. The absolute value is needed because the
    // cosine goes negative after frame 3.
    float squash = std::fabs(std::cos(i * PI / 6));
    w.Add("Coin_" + std::to_string(i), 40, 40, 1, [squash](Canvas& c) { DrawCoin(c, {20, 20}, 16.5f, squash); });
  }
  w.Add("Crosshair", 30, 30, 1, DrawCrosshair);
  w.Add("WaterTile", 200, 100, 1, DrawWaterTile);
  w.Add("Splash", 10, 10, 1, [](Canvas& c) {
    c.Fill(Circle({5, 5}, 4), WithAlpha(pal::white, 0.95f), 2);
    c.Fill(Circle({4, 4}, 1.5f), pal::white);
  });
  w.Add("Sparkle", 24, 24, 1, DrawSparkle);
  // The flash where the hero falls in: a soft white burst, brightest in its middle.
  w.Add("SplashFlash", 96, 64, 1, [](Canvas& c) {
    // Both gradient stops are white and only the alpha falls, so the edge fades without a grey
    // fringe.
    c.Fill(Ellipse({48, 32}, 44, 28), Radial({48, 32}, 44, WithAlpha(pal::white, 0.95f), WithAlpha(pal::white, 0.0f)),
           4);
    c.Fill(Ellipse({48, 34}, 22, 12), WithAlpha(pal::white, 0.8f), 6);
  });
  return w.Write(assets + "/Sprites");
}

}  // namespace artgen
