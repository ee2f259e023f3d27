// The interface sheet: panels, buttons, icons, tabs, bars, the tutorial hand, the skill card and
// the title logo. Stretchable pieces carry 9-slice borders sized to their rounded corners.
#include <cmath>

#include "art.h"
#include "sheet.h"

namespace artgen {
namespace {

using Border = std::array<int, 4>;

// Round-capped strokes through a list of points, as one shape (cheaper than a union of capsules).
Shape Polyline(std::vector<Vec> pts, float radius) {
  // The box starts inside out so that the first point sets all four sides. At least two points are
  // needed: a single one has no segment and covers nothing.
  Shape s{nullptr, 1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec p : pts) {
    s.x0 = std::min(s.x0, p.x - radius), s.y0 = std::min(s.y0, p.y - radius);
    s.x1 = std::max(s.x1, p.x + radius), s.y1 = std::max(s.y1, p.y + radius);
  }
  s.sdf = [pts = std::move(pts), radius](Vec p) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      Vec pa = p - pts[i], ba = pts[i + 1] - pts[i];
      // The floor keeps repeated points harmless: the dot product is 0 for them, so h is 0 and the
      // segment acts as a dot.
      float h = Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f));
      best = std::min(best, Length(pa - ba * h));
    }
    return best - radius;
  };
  return s;
}

// Returns steps + 1 points, both ends included, and steps must be above 0. As y grows downwards,
// rising angles run clockwise on screen.
std::vector<Vec> Arc(Vec c, float rx, float ry, float from, float to, int steps = 24) {
  std::vector<Vec> pts;
  for (int i = 0; i <= steps; ++i) {
    float a = from + (to - from) * i / steps;
    pts.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
  }
  return pts;
}

// Paints from back to front: shadow, ink rim, border, inner rim, face, low tint. Each layer covers
// the middle of the one before, so only its edge stays visible. The 6-unit inset leaves room for
// the 3-unit rim and for the shadow's sideways reach of 4.8.
void Panel(Canvas& c, int w, int h, Color border, Color face, Color faceLow) {
  Shape outer = RoundRect(6, 6, w - 12, h - 12, 40);
  c.Shadow(outer, {0, 4}, 6, 0.3f);
  c.Fill(Offset(outer, 3), pal::ink);
  c.Fill(outer, Linear({0, 6}, {0, 40}, Shade(border, 0.25f), border));
  Shape inner = RoundRect(20, 20, w - 40, h - 40, 28);
  c.Fill(Offset(inner, 2), Shade(border, -0.35f));
  c.Fill(inner, Linear({0, 20}, {0, 60}, Shade(face, 0.1f), face));
  // The square-cornered band only limits the height; intersecting it with inner keeps the tint
  // within the rounded bottom corners. For h = 400 it fades in from y = 340 to 380, where inner
  // ends. Starting from the same colour at alpha 0 keeps other hues out of the fade.
  c.Fill(Intersect(inner, RoundRect(0, float(h - 60), float(w), 60, 0)),
         Linear({0, float(h - 60)}, {0, float(h - 20)}, WithAlpha(faceLow, 0), faceLow));
}

// Only the face and its gloss differ between the two states; the base stays put. For h = 110 the
// base ends at y = 106. The raised face spans 4 to 96 and leaves a lip of 10, while the pressed
// one spans 11 to 104 and leaves 2.
void Button(Canvas& c, int w, int h, Color col, bool pressed) {
  float lip = pressed ? 3 : 10;
  float top = pressed ? 11 : 4;
  Shape base = RoundRect(4, 4 + 6, w - 8, h - 14, 30);
  c.Fill(Offset(base, 3), pal::ink);
  c.Fill(base, Shade(col, -0.4f));
  Shape face = RoundRect(4, top, w - 8, h - 14 - lip + (pressed ? 0 : 6), 30);
  c.Fill(face, Linear({0, top}, {0, top + h - 24}, Shade(col, 0.25f), Shade(col, -0.08f)));
  Shape gloss = RoundRect(18, top + 6, w - 36, (h - 24) * 0.36f, 16);
  c.Fill(gloss, WithAlpha(pal::white, pressed ? 0.18f : 0.32f));
}

// Glyphs for the icon buttons: white with a soft ink outline, drawn in a 100-unit box.
void Glyph(Canvas& c, const Shape& s) {
  // Offset and shift are in glyph units, but the last argument is in pixels, so the softness does
  // not follow the canvas scale. Glyph shapes must leave room in their box for the 6-unit rim and
  // the 4-unit drop.
  c.Fill(Translate(Offset(s, 6), {0, 4}), WithAlpha(pal::ink, 0.4f), 3);
  c.Fill(Offset(s, 6), pal::ink);
  c.Fill(s, Linear({0, 10}, {0, 90}, pal::white, Hex(0xdde6f5)));
}

Shape CloseShape() { return Union(Capsule({26, 26}, {74, 74}, 10), Capsule({74, 26}, {26, 74}, 10)); }
Shape BackShape() { return Union(Polyline({{54, 22}, {26, 50}, {54, 78}}, 10), Capsule({30, 50}, {76, 50}, 10)); }
// The distance around a sharp corner is circular, so growing the triangle by 5 also rounds its
// tips; the right one moves from x = 80 to 85.
Shape PlayShape() { return Offset(Polygon({{32, 20}, {80, 50}, {32, 80}}), 5); }
Shape SettingsShape() {
  Shape gear = Circle({50, 50}, 26);
  // Each tooth starts as the top one, centred on x = 50 and reaching from y = 12 to 32. The hub's
  // top is at y = 24, so 8 units overlap and 12 stick out.
  for (int i = 0; i < 8; ++i) gear = Union(gear, Rotated(RoundRect(43, 12, 14, 20, 4), {50, 50}, i * PI / 4));
  return Subtract(gear, Circle({50, 50}, 11));
}
Shape ShopShape() {
  // A shopping bag with a handle.
  Shape bag = RoundRect(20, 36, 60, 48, 8);
  // The ring is centred on the bag's top edge and loses everything below it, which leaves a half
  // loop from y = 36 up to 17.5.
  Shape handle = Subtract(Ring({50, 36}, 15, 7), RoundRect(20, 36, 60, 30, 0));
  return Union(bag, handle);
}
Shape SkillsShape() {
  // Three bars rising: growth.
  return Union({RoundRect(16, 56, 18, 28, 5), RoundRect(41, 38, 18, 46, 5), RoundRect(66, 18, 18, 66, 5)});
}

void Tab(Canvas& c, bool on) {
  Color col = on ? Hex(0xfff2d8) : Hex(0x8f7fb8);
  // The shape runs down to y = 104 but the sprite is 90 high, so the bottom edge and its rim are
  // cut off and the tab is open below.
  Shape tab = RoundRect(4, 4, 232, 100, 26);
  c.Fill(Offset(tab, 3), pal::ink);
  c.Fill(tab, Linear({0, 4}, {0, 90}, Shade(col, 0.15f), Shade(col, on ? -0.05f : -0.2f)));
  if (on) c.Fill(RoundRect(20, 10, 200, 10, 5), WithAlpha(pal::white, 0.6f));
}

void Bar(Canvas& c, bool fill) {
  // Back and fill share this outline, so they line up at equal size. The fill draws no rim, which
  // leaves the back's 2 units of ink visible around it.
  Shape bar = RoundRect(3, 3, 194, 34, 17);
  if (!fill) {
    c.Fill(Offset(bar, 2), pal::ink);
    c.Fill(bar, Linear({0, 3}, {0, 37}, Hex(0x1c1838), Hex(0x3a3460)));
    return;
  }
  c.Fill(bar, Linear({0, 3}, {0, 37}, pal::greenLight, pal::greenDark));
  c.Fill(RoundRect(10, 7, 180, 9, 4.5f), WithAlpha(pal::white, 0.45f));
}

void TopBar(Canvas& c) {
  Shape bar = RoundRect(3, 3, 234, 72, 36);
  // The ink lies under the whole bar, not just around it, so the translucent layer above ends at
  // 0.88 + 0.9 * 0.12 = 0.988 alpha.
  c.Fill(Offset(bar, 2), WithAlpha(pal::ink, 0.9f));
  c.Fill(bar, Linear({0, 3}, {0, 75}, WithAlpha(Hex(0x3a3470), 0.88f), WithAlpha(Hex(0x211c48), 0.88f)));
  // Inset by 6 with the radius cut from 36 to 30, so the line runs parallel to the round ends.
  c.Stroke(RoundRect(9, 9, 222, 60, 30), WithAlpha(pal::white, 0.18f), 2);
}

void Hand(Canvas& c) {
  // A pointing hand, finger up, with a sleeve cuff.
  Shape finger = Capsule({52, 20}, {52, 70}, 11);
  Shape palm = RoundRect(34, 58, 58, 50, 20);
  Shape knuckles = Union({Circle({70, 66}, 10), Circle({84, 72}, 9), Circle({88, 86}, 8)});
  Shape thumb = Capsule({36, 84}, {22, 66}, 10);
  // Joined before filling, so the ink rim runs around the whole hand and not between its parts.
  Shape hand = Union({finger, palm, knuckles, thumb});
  c.Shadow(hand, {4, 6}, 6, 0.3f);
  c.Fill(Offset(hand, 4), pal::ink);
  c.Fill(hand, Linear({0, 10}, {0, 110}, Shade(pal::skin, 0.3f), Shade(pal::skin, -0.1f)));
  c.Fill(Capsule({48, 24}, {48, 48}, 3.5f), WithAlpha(pal::white, 0.5f));
  c.Stroke(Circle({70, 66}, 10), WithAlpha(Shade(pal::skin, -0.4f), 0.6f), 1.5f);
  // Drawn after the hand so that the cuff and its rim cover the lower end of the palm, which
  // reaches y = 108.
  Shape cuff = Rotated(RoundRect(34, 104, 60, 24, 8), {64, 116}, -0.1f);
  c.Fill(Offset(cuff, 4), pal::ink);
  c.Fill(cuff, Linear({0, 104}, {0, 128}, pal::blueLight, pal::blue));
}

void SkillCard(Canvas& c) {
  Shape card = RoundRect(6, 6, 288, 368, 32);
  c.Shadow(card, {0, 5}, 7, 0.3f);
  c.Fill(Offset(card, 3), pal::ink);
  c.Fill(card, Linear({0, 6}, {0, 374}, Hex(0xfff6e6), Hex(0xf0dcc0)));
  // Clipping against the card gives the header the card's rounded top corners with a straight
  // lower edge.
  Shape header = Intersect(card, RoundRect(6, 6, 288, 70, 0));
  c.Fill(header, Linear({0, 6}, {0, 76}, pal::blueLight, pal::blue));
  c.Fill(Intersect(card, RoundRect(6, 74, 288, 4, 0)), pal::blueDark);
  // Icon well.
  Shape well = Circle({150, 160}, 66);
  c.Fill(Offset(well, 3), Shade(Hex(0xf0dcc0), -0.25f));
  // The light centre sits 10 units above the well's own, so the well looks lit from above.
  c.Fill(well, Radial({150, 150}, 70, pal::white, Hex(0xf3e2c8)));
  // The level pips are sprites of their own (PipOn, PipOff), one per level the skill has.
  c.Stroke(RoundRect(16, 16, 268, 348, 24), WithAlpha(pal::white, 0.5f), 2);
}

// "SKYHOOK" in round geometric strokes.
std::vector<Shape> TitleLetters() {
  // Coordinates are stroke centre lines and sw is a radius, so strokes are 34 wide and reach 17
  // beyond top and bot. Seven letters with gaps of 22 end at x = 856, which with the stroke and
  // the 8-unit rim in Title makes 881 of the 900 units.
  const float top = 40, bot = 180, mid = (top + bot) / 2, sw = 17;
  std::vector<Shape> letters;
  float x = 40;
  auto advance = [&](float w) { x += w + 22; };
  // S: two stacked arcs.
  {
    float w = 92, r = (mid - top) / 2 + 2;
    // Runs anticlockwise from the upper right over the top and left to the bottom of the upper
    // bowl at y = 112. The lower arc starts at y = 108 and goes clockwise, so the polyline bridges
    // the two with a short segment.
    std::vector<Vec> pts = Arc({x + w / 2, top + r - 2}, w / 2 - 2, r, -0.35f, -PI * 1.5f, 20);
    std::vector<Vec> low = Arc({x + w / 2, bot - r + 2}, w / 2 - 2, r, -PI / 2, PI * 0.85f, 20);
    pts.insert(pts.end(), low.begin(), low.end());
    letters.push_back(Polyline(pts, sw));
    advance(w);
  }
  // x is captured by reference, so each call draws the letter at the current pen position and then
  // moves the pen on.
  auto K = [&] {
    float w = 88;
    letters.push_back(
        Union({Polyline({{x + sw, top}, {x + sw, bot}}, sw), Polyline({{x + w, top}, {x + sw + 6, mid + 6}}, sw),
               Polyline({{x + sw + 22, mid - 4}, {x + w, bot}}, sw)}));
    advance(w);
  };
  K();
  {
    float w = 100;
    letters.push_back(Polyline({{x + 4, top}, {x + w / 2, mid + 4}, {x + w - 4, top}}, sw));
    letters.back() = Union(letters.back(), Polyline({{x + w / 2, mid}, {x + w / 2, bot}}, sw));
    advance(w);
  }
  {
    float w = 92;
    letters.push_back(
        Union({Polyline({{x + sw, top}, {x + sw, bot}}, sw), Polyline({{x + w - sw, top}, {x + w - sw, bot}}, sw),
               Polyline({{x + sw, mid}, {x + w - sw, mid}}, sw)}));
    advance(w);
  }
  for (int i = 0; i < 2; ++i) {
    float w = 112;
    // The full turn ends where it began, which closes the loop without a special case.
    letters.push_back(Polyline(Arc({x + w / 2, mid}, w / 2 - sw + 2, (bot - top) / 2, 0, 2 * PI, 40), sw));
    advance(w);
  }
  K();
  return letters;
}

void Title(Canvas& c) {
  std::vector<Shape> letters = TitleLetters();
  // One shape for all letters, so where the rims of neighbours meet, translucent layers such as
  // the shadow are not painted twice.
  Shape all = Union(letters);
  c.Shadow(all, {0, 16}, 12, 0.35f);
  // A chunky extrusion gives the logo depth without a font.
  for (int d = 14; d > 0; d -= 2) c.Fill(Translate(Offset(all, 8), {0, float(d)}), pal::ink);
  // The ink of the next fill covers most of this copy; shifted by 9 against a rim of 8, it shows
  // only as a thin line along the lower edges.
  c.Fill(Translate(all, {0, 9}), Hex(0xb8501c));
  c.Fill(Offset(all, 8), pal::ink);
  c.Fill(all, Linear({0, 30}, {0, 190}, Hex(0xfff3a0), Hex(0xf08a24)));
  // Top gloss on every letter.
  c.Fill(Intersect(Offset(all, -6), RoundRect(0, 0, 900, 96, 0)), WithAlpha(pal::white, 0.35f));
}

}  // namespace

// Sprites are drawn as they are added, but nothing reaches the disk until Write, whose result is
// returned. The order of the calls is the order of the entries in the JSON. The UI folder must
// already exist, as neither file writer creates it.
bool MakeUi(const std::string& assets) {
  Sheet ui("UI", 100, 1024);
  // The border of 56 takes in both corner curves: the outer one ends at 6 + 40 = 46, the inner one
  // at 20 + 28 = 48.
  ui.AddSliced(
      "Panel", 600, 400, [](Canvas& c) { Panel(c, 600, 400, Hex(0x6a58b8), Hex(0xfff4e0), Hex(0xf3dfc4)); },
      Border{56, 56, 56, 56});
  ui.AddSliced(
      "PanelDark", 600, 400,
      [](Canvas& c) {
        // The faces are translucent but lie over the opaque border fill, so the panel itself stays
        // opaque and a little of the border colour shows through.
        Panel(c, 600, 400, Hex(0x4a3f8a), WithAlpha(Hex(0x241f4a), 0.94f), WithAlpha(Hex(0x1a1638), 0.94f));
      },
      Border{56, 56, 56, 56});
  // Base, face and gloss all finish their corner curves 34 units in from the sides (4 + 30 and 18
  // + 16), within the 40 kept here.
  const Border buttonBorder{40, 40, 40, 40};
  struct ButtonDef {
    const char* name;
    Color col;
    bool pressed;
  };
  // The first element names its type so that the list's type can be deduced; the others can then
  // be bare braces.
  for (ButtonDef b : {ButtonDef{"ButtonGreen", pal::green, false},
                      {"ButtonGreenPressed", pal::green, true},
                      {"ButtonBlue", pal::blue, false},
                      {"ButtonBluePressed", pal::blue, true},
                      {"ButtonGrey", pal::grey, false},
                      {"ButtonRed", pal::red, false},
                      {"ButtonRedPressed", pal::red, true}})
    ui.AddSliced(
        b.name, 280, 110, [b](Canvas& c) { Button(c, 280, 110, b.col, b.pressed); }, buttonBorder);
  ui.Add("ButtonRound", 120, 120, 1, [](Canvas& c) {
    Shape base = Circle({60, 64}, 52);
    c.Fill(Offset(base, 3), pal::ink);
    c.Fill(base, Shade(Hex(0xff9a3c), -0.4f));
    // The face sits 6 units above the base, which leaves a dark crescent as the button's lip.
    Shape face = Circle({60, 58}, 52);
    c.Fill(face, Linear({0, 6}, {0, 110}, Hex(0xffc670), Hex(0xf07a2a)));
    c.Fill(Ellipse({60, 30}, 34, 16), WithAlpha(pal::white, 0.35f));
  });
  // Maps the 100-unit glyph box onto the 80-pixel icons; changing the icon size means changing
  // this as well.
  const float g = 0.8f;
  ui.Add("IconClose", 80, 80, g, [](Canvas& c) { Glyph(c, CloseShape()); });
  ui.Add("IconBack", 80, 80, g, [](Canvas& c) { Glyph(c, BackShape()); });
  ui.Add("IconPlay", 80, 80, g, [](Canvas& c) { Glyph(c, PlayShape()); });
  ui.Add("IconSettings", 80, 80, g, [](Canvas& c) { Glyph(c, SettingsShape()); });
  ui.Add("IconShop", 80, 80, g, [](Canvas& c) { Glyph(c, ShopShape()); });
  ui.Add("IconSkills", 80, 80, g, [](Canvas& c) { Glyph(c, SkillsShape()); });
  ui.AddSliced(
      "TabOn", 240, 90, [](Canvas& c) { Tab(c, true); }, Border{32, 4, 32, 32});
  ui.AddSliced(
      "TabOff", 240, 90, [](Canvas& c) { Tab(c, false); }, Border{32, 4, 32, 32});
  // The side borders of 20 hold the inset of 3 and the round end of 17. The columns between are
  // alike, so the 200 shrink to 41. Top and bottom borders take all 40 rows, so no row is dropped.
  ui.AddSliced(
      "BarBack", 200, 40, [](Canvas& c) { Bar(c, false); }, Border{20, 20, 20, 20});
  ui.AddSliced(
      "BarFill", 200, 40, [](Canvas& c) { Bar(c, true); }, Border{20, 20, 20, 20});
  // Drawn stretched whole as well: kept at its full width.
  ui.Add("TopBarPanel", 240, 78, 1, TopBar, 0.5f, 0.5f, Border{39, 39, 39, 39});
  // The pivot is the fingertip: 0.43 * 120 = 51.6 across, with the finger centred on 52, and 10
  // pixels below the top, with the finger starting at 9. Moving the finger in Hand means moving
  // this too.
  ui.Add("TutorialHand", 120, 140, 1, Hand, 0.43f, 1.0f - 10.0f / 140);
  // The well lies in the middle area, so its rows and columns differ and the sprite keeps its full
  // size. The top border of 90 takes in the header and its dividing strip, which ends at y = 78.
  ui.AddSliced("SkillCard", 300, 380, SkillCard, Border{40, 40, 40, 90});
  // A skill card's level pips: a level reached, a level still to get.
  for (bool on : {true, false})
    ui.Add(on ? "PipOn" : "PipOff", 32, 32, 1, [on](Canvas& c) {
      Shape pip = Circle({16, 16}, 11);
      c.Fill(Offset(pip, 2.5f), pal::ink);
      if (on)
        c.Fill(pip, Radial({13, 12}, 12, pal::goldLight, pal::gold));
      else
        c.Fill(pip, Hex(0xd8ccb8));
    });
  ui.Add("Title", 900, 240, 1, Title);
  return ui.Write(assets + "/UI");
}

}  // namespace artgen
