// The icon sheets: currencies, skills and conditions; level states; boosts; shop offers.
#include <cmath>

#include "art.h"
#include "sheet.h"

namespace artgen {
namespace {

// Pixel side of the currency icons, and through s the scale of the level-state ones too. Those
// pass a literal 96 for their size, so a change here must be made there as well or the drawings no
// longer fit their cells.
constexpr int ICON = 96;
// Centre of the 100 x 100 square in which the icons are designed; the frames use 200 x 200
// instead.
constexpr Vec MID{50, 50};

// The dots go down before the arrow, so the arrow and its outline cover whatever part of the arc
// runs behind them. The squared step bends the path: x moves 9 at a time while y goes 86, 83, 74,
// 59.
void Jump(Canvas& c) {
  // A springing figure's path: an arc of dots rising to a bold up arrow.
  for (int i = 0; i < 4; ++i)
    c.Fill(Circle({18.0f + i * 9, 86.0f - i * i * 3.0f}, 4.0f + i), WithAlpha(pal::greenLight, 0.5f + i * 0.12f));
  Shape arrow =
      Union(Polygon({{50, 8}, {88, 50}, {66, 50}, {66, 88}, {34, 88}, {34, 50}, {12, 50}}), Circle({50, 10}, 1));
  arrow = Offset(Offset(arrow, -4), 4);
  // The outline is a grown copy in ink painted first; the body then covers all but the outer 7
  // units. Swapping the two fills would hide the body. The other icons here build their outlines
  // the same way.
  c.Fill(Offset(arrow, 7), pal::ink);
  c.Fill(arrow, Linear({50, 8}, {50, 88}, pal::greenLight, pal::greenDark));
  c.Fill(Polygon({{50, 18}, {74, 45}, {50, 36}}), WithAlpha(pal::white, 0.45f));
}

void Distance(Canvas& c) {
  // A map pin alone: a track under it reads as stray dashes beside a distance.
  Shape pin = Union(Circle({50, 36}, 26), Polygon({{28, 48}, {72, 48}, {50, 82}}));
  // The circle and the triangle join without a step: at y 48 the circle is about 23 units wide on
  // either side of x 50, so the triangle's top corners, 22 out, lie just inside it.
  c.Fill(Offset(pin, 7), pal::ink);
  c.Fill(pin, Linear({50, 10}, {50, 82}, pal::redLight, pal::redDark));
  c.Fill(Circle({50, 36}, 11), pal::white);
  c.Fill(Ellipse({38, 22}, 7, 4), WithAlpha(pal::white, 0.6f));
}

// The plank spans x 8 to 92 and y 34 to 64. The band reaches 6 units beyond it above and below, so
// it appears wrapped around the wood, and hides the main crack while the second one stays in view
// to its right.
void CrackedPlatformIcon(Canvas& c) {
  DrawPlank(c, 8, 34, 84, 30, 6, true);
  // A steel band across the crack: the reinforcement the skill buys.
  Shape band = RoundRect(40, 28, 16, 42, 4);
  c.Fill(Offset(band, 5), pal::ink);
  c.Fill(band, Linear({40, 0}, {56, 0}, pal::metalLight, pal::metalDark));
  c.Fill(Circle({48, 37}, 2.5f), pal::metalDark);
  c.Fill(Circle({48, 61}, 2.5f), pal::metalDark);
}

void RopeUseLimit(Canvas& c) { DrawHook(c, {50, 54}, 42, 6); }

// Draws a padlock around the given point, with lengths as fractions of r. The shackle is the upper
// half of a ring, the lower half being cut off, continued by two straight legs whose radius of
// 0.09 r is half the ring's 0.18 r.
void Lock(Canvas& c, Vec at, float r, bool open) {
  float ol = r * 0.1f;
  Shape shackle = Subtract(Ring({at.x, at.y - r * 0.25f}, r * 0.42f, r * 0.18f),
                           RoundRect(at.x - r, at.y - r * 0.25f, r * 2, r, 0));
  Shape legs =
      Union(Capsule({at.x - r * 0.42f, at.y - r * 0.25f}, {at.x - r * 0.42f, at.y}, r * 0.09f),
            Capsule({at.x + r * 0.42f, at.y - r * (open ? 0.45f : 0.25f)}, {at.x + r * 0.42f, at.y}, r * 0.09f));
  Shape top = Union(shackle, legs);
  if (open) top = Translate(top, {0, -r * 0.22f});
  c.Fill(Offset(top, ol), pal::ink);
  c.Fill(top, Linear({at.x - r, 0}, {at.x + r, 0}, pal::metalLight, pal::metalDark));
  // Painted after the shackle so that the body hides the feet of the legs: with the lock closed
  // they end at the centre height, while the body starts 0.05 r above it.
  Shape body = RoundRect(at.x - r * 0.68f, at.y - r * 0.05f, r * 1.36f, r * 0.98f, r * 0.18f);
  c.Fill(Offset(body, ol), pal::ink);
  c.Fill(body, Linear({at.x, at.y}, {at.x, at.y + r}, pal::goldLight, pal::goldDark));
  // The round hole and the slot overlap and share one colour, so together they read as a keyhole.
  c.Fill(Circle({at.x, at.y + r * 0.36f}, r * 0.13f), pal::ink);
  c.Fill(RoundRect(at.x - r * 0.05f, at.y + r * 0.38f, r * 0.1f, r * 0.28f, r * 0.05f), pal::ink);
}

void PlayBadge(Canvas& c, Vec at, float r) {
  Shape disc = Circle(at, r);
  c.Fill(Offset(disc, r * 0.1f), pal::ink);
  c.Fill(disc, Linear({at.x, at.y - r}, {at.x, at.y + r}, pal::greenLight, pal::greenDark));
  // The triangle reaches 0.32 r to the left but 0.55 r to the right. That puts its centre of mass
  // near the middle of the disc, where equal reaches would make it look pushed to the left.
  Shape tri = Offset(
      Polygon({{at.x - r * 0.32f, at.y - r * 0.48f}, {at.x + r * 0.55f, at.y}, {at.x - r * 0.32f, at.y + r * 0.48f}}),
      -r * 0.04f);
  tri = Offset(tri, r * 0.06f);
  // A darker copy 0.05 r lower, 2 units at r 40, goes under the white one and shows as a thin
  // shadow along its lower edge.
  c.Fill(Translate(tri, {0, r * 0.05f}), WithAlpha(pal::greenDark, 0.8f));
  c.Fill(tri, pal::white);
}

// The star sits 0.06 r below the given point because an upright star reaches less far down than
// up. From its own centre it spans 0.92 r up and about 0.74 r down; after the shift that is 0.86 r
// and 0.80 r.
void StarBadge(Canvas& c, Vec at, float r) {
  Shape star = Offset(Star({at.x, at.y + r * 0.06f}, r * 0.92f, r * 0.42f), -r * 0.04f);
  star = Offset(star, r * 0.08f);
  c.Fill(Offset(star, r * 0.1f), pal::ink);
  c.Fill(star, Linear({at.x, at.y - r}, {at.x, at.y + r}, pal::goldLight, pal::goldDark));
  c.Fill(Offset(Star({at.x, at.y + r * 0.06f}, r * 0.5f, r * 0.23f), r * 0.02f), WithAlpha(pal::goldLight, 0.6f));
  // A small check tucked in the centre makes "done" read even in grey-scale.
  c.Fill(Capsule({at.x - r * 0.2f, at.y + r * 0.06f}, {at.x - r * 0.04f, at.y + r * 0.22f}, r * 0.07f), pal::white);
  // Starts exactly where the first stroke ends, so the round ends of the two capsules close the
  // corner of the check.
  c.Fill(Capsule({at.x - r * 0.04f, at.y + r * 0.22f}, {at.x + r * 0.26f, at.y - r * 0.14f}, r * 0.07f), pal::white);
}

// The tile's corner curves end 42 units in from the edge, within the 48 that MakeIcons gives as
// the border. Keep the radius plus the margin of 6 below that border, or stretching the frame
// would distort its corners.
void Frame(Canvas& c, Color light, Color mid, Color dark) {
  // 200 x 200 design units: a chunky rounded tile with a bevel and an inset face.
  Shape outer = RoundRect(6, 6, 188, 188, 36);
  c.Shadow(outer, {0, 6}, 8, 0.35f);
  c.Fill(Offset(outer, 4), pal::ink);
  c.Fill(outer, Linear({0, 6}, {0, 194}, light, dark));
  // The face leaves 16 units of tile at the sides, 14 above and 24 below; the deeper lower lip
  // makes the tile look raised.
  Shape face = RoundRect(22, 20, 156, 150, 26);
  c.Fill(face, Linear({0, 20}, {0, 170}, mid, Shade(mid, -0.15f)));
  c.Stroke(face, WithAlpha(dark, 0.8f), 3);
  // Intersecting with the face keeps the gloss inside its rounded upper corners.
  c.Fill(Intersect(face, RoundRect(22, 20, 156, 50, 0)), WithAlpha(pal::white, 0.18f));
}

void Bouncy(Canvas& c) {
  DrawSpring(c, {50, 70}, 34);
  // Painted after the spring, so the pad and its outline cover the top of the highest coil.
  Shape pad = RoundRect(12, 28, 76, 20, 10);
  c.Fill(Offset(pad, 6), pal::ink);
  c.Fill(pad, Linear({0, 28}, {0, 48}, pal::tealLight, pal::tealDark));
  c.Fill(RoundRect(18, 31, 64, 5, 2.5f), WithAlpha(pal::white, 0.55f));
  c.Fill(Capsule({30, 12}, {26, 20}, 3), pal::tealLight);
  c.Fill(Capsule({50, 8}, {50, 18}, 3), pal::tealLight);
  c.Fill(Capsule({70, 12}, {74, 20}, 3), pal::tealLight);
}

void ExtraRopes(Canvas& c) {
  DrawCoil(c, {46, 54}, 40);
  // Both bars are centred on (73, 23). Joining them before the fill gives one outline round the
  // whole plus; outlined separately, one bar's ink would cross the other.
  Shape plus = Union(RoundRect(68, 8, 10, 30, 4), RoundRect(58, 18, 30, 10, 4));
  c.Fill(Offset(plus, 5), pal::ink);
  c.Fill(plus, Linear({0, 8}, {0, 38}, pal::greenLight, pal::greenDark));
}

void SlowMotion(Canvas& c) {
  // An hourglass with a slow snail-like swirl of sand.
  Shape glass = Union(Polygon({{24, 16}, {76, 16}, {56, 50}, {76, 84}, {24, 84}, {44, 50}}), Circle({50, 50}, 8));
  // The circle in the union widens the neck from 12 units to 16.
  glass = Offset(Offset(glass, -3), 3);
  c.Fill(Offset(glass, 6), pal::ink);
  c.Fill(glass, Linear({20, 0}, {80, 0}, Hex(0xe6f6ff), Hex(0xa6c8e6)));
  c.Fill(Polygon({{32, 24}, {68, 24}, {54, 44}, {46, 44}}), Linear({0, 24}, {0, 44}, pal::goldLight, pal::goldDark));
  c.Fill(Polygon({{50, 60}, {70, 80}, {30, 80}}), Linear({0, 60}, {0, 80}, pal::goldLight, pal::goldDark));
  // The falling stream starts by the foot of the upper sand, at y 44, and runs past the tip of the
  // heap at y 60, so the two look connected.
  c.Fill(Capsule({50, 46}, {50, 66}, 1.6f), pal::goldDark);
  // The caps follow the glass because they have to cover its flat ends and their outline.
  for (float y : {10.0f, 84.0f}) {
    Shape cap = RoundRect(16, y, 68, 10, 4);
    c.Fill(Offset(cap, 5), pal::ink);
    c.Fill(cap, Linear({0, y}, {0, y + 10}, pal::woodLight, pal::woodDark));
  }
  c.Fill(RoundRect(30, 26, 5, 18, 2.5f), WithAlpha(pal::white, 0.6f));
}

// The count selects an arrangement: 1 and 3 draw that many gems, and any other value gives the
// chest with five. Gems overlap in painting order, so the front one comes last.
void GemPile(Canvas& c, int count) {
  if (count == 1) {
    DrawGem(c, {50, 52}, 38);
    return;
  }
  if (count == 3) {
    DrawGem(c, {30, 62}, 26);
    DrawGem(c, {70, 62}, 26);
    DrawGem(c, {50, 42}, 32);
    return;
  }
  // The large pack: a chest brimming with gems.
  Shape chest = RoundRect(12, 52, 76, 38, 8);
  // The first entry names the tuple type and the bare braces after it take theirs from it, so an
  // entry moved to the front must carry the type.
  for (auto [x, y, r] : {std::tuple{28.0f, 44.0f, 18.0f},
                         {72.0f, 44.0f, 18.0f},
                         {50.0f, 32.0f, 24.0f},
                         {38.0f, 52.0f, 14.0f},
                         {62.0f, 52.0f, 14.0f}})
    DrawGem(c, {x, y}, r);
  // The chest covers the lower parts of the gems painted before it, which makes them look as if
  // they lie inside.
  c.Fill(Offset(chest, 6), pal::ink);
  c.Fill(chest, Linear({0, 52}, {0, 90}, pal::woodLight, pal::woodDark));
  c.Fill(RoundRect(12, 52, 76, 9, 4), Linear({0, 52}, {0, 61}, pal::goldLight, pal::goldDark));
  c.Fill(RoundRect(43, 60, 14, 16, 3), pal::ink);
  c.Fill(RoundRect(45, 62, 10, 12, 2), pal::gold);
}

}  // namespace

// Returns true only if all four sheets are written. The writes stop at the first failure, leaving
// the later sheets unwritten. The Icons folder is created by main beforehand.
bool MakeIcons(const std::string& assets) {
  // Pixels for one design unit: 96 / 100 = 0.96.
  const float s = ICON / 100.0f;
  Sheet atlas("CurrencyAtlas", 100, 512);
  atlas.Add("Gems", ICON, ICON, s, [](Canvas& c) { DrawGem(c, {50, 52}, 40); });
  atlas.Add("Artifacts", ICON, ICON, s, [](Canvas& c) { DrawArtifact(c, MID, 42); });
  atlas.Add("Rope", ICON, ICON, s, [](Canvas& c) { DrawCoil(c, {48, 52}, 44); });
  atlas.Add("Jump", ICON, ICON, s, Jump);
  atlas.Add("Cape", ICON, ICON, s, [](Canvas& c) { DrawCapeIcon(c, {50, 52}, 44); });
  atlas.Add("Lives", ICON, ICON, s, [](Canvas& c) { DrawHeart(c, {50, 54}, 42); });
  atlas.Add("CrackedPlatform", ICON, ICON, s, CrackedPlatformIcon);
  atlas.Add("Coins", ICON, ICON, s, [](Canvas& c) { DrawCoin(c, MID, 40); });
  atlas.Add("RopeUseLimit", ICON, ICON, s, RopeUseLimit);
  atlas.Add("TimeLimit", ICON, ICON, s, [](Canvas& c) { DrawStopwatch(c, {50, 50}, 44); });
  atlas.Add("Distance", ICON, ICON, s, Distance);

  Sheet states("LevelStates", 100, 640);
  states.Add("LevelLocked", 96, 96, s, [](Canvas& c) { Lock(c, {50, 50}, 44, false); });
  states.Add("LevelUnlocked", 96, 96, s, [](Canvas& c) { PlayBadge(c, MID, 40); });
  states.Add("LevelCompleted", 96, 96, s, [](Canvas& c) { StarBadge(c, MID, 46); });
  const std::array<int, 4> frameBorder{48, 48, 48, 48};
  // The three frames share one shape and differ in colour alone, so a level can change state
  // without its tile changing size.
  states.AddSliced(
      "FrameLocked", 200, 200, [](Canvas& c) { Frame(c, Hex(0xc4c2cf), Hex(0x9a98a8), Hex(0x625f74)); }, frameBorder);
  states.AddSliced(
      "FrameUnlocked", 200, 200, [](Canvas& c) { Frame(c, pal::blueLight, pal::blue, pal::blueDark); }, frameBorder);
  states.AddSliced(
      "FrameCompleted", 200, 200, [](Canvas& c) { Frame(c, pal::goldLight, Hex(0xf5b531), Hex(0xb86a14)); },
      frameBorder);

  // The same 100-unit designs at 160 pixels: 1.6 pixels a unit, so a 6-unit outline comes out 9.6
  // pixels wide.
  const float b = 160 / 100.0f;
  Sheet boosts("Boosts", 100, 512);
  boosts.Add("BoostBouncyPlatform", 160, 160, b, Bouncy);
  boosts.Add("BoostExtraRopes", 160, 160, b, ExtraRopes);
  boosts.Add("BoostSlowMotion", 160, 160, b, SlowMotion);

  Sheet shop("Shop", 100, 512);
  shop.Add("ShopLives", 160, 160, b, [](Canvas& c) {
    DrawHeart(c, {38, 56}, 30);
    DrawHeart(c, {62, 46}, 34);
  });
  // Two relics behind and a larger one in front, the same grouping as the medium gem pack.
  shop.Add("ShopArtifacts", 160, 160, b, [](Canvas& c) {
    DrawArtifact(c, {32, 64}, 24);
    DrawArtifact(c, {68, 64}, 24);
    DrawArtifact(c, {50, 36}, 28);
  });
  shop.Add("ShopGemsSmall", 160, 160, b, [](Canvas& c) { GemPile(c, 1); });
  shop.Add("ShopGemsMedium", 160, 160, b, [](Canvas& c) { GemPile(c, 3); });
  shop.Add("ShopGemsLarge", 160, 160, b, [](Canvas& c) { GemPile(c, 5); });

  std::string icons = assets + "/Icons";
  return atlas.Write(icons) && states.Write(icons) && boosts.Write(icons) && shop.Write(icons);
}

}  // namespace artgen
