/*
 * Paints the single objects that icons are built from, each at a place and size chosen by the
 * caller, so one drawing serves several pictures. Most take a centre and a radius r and express
 * their lengths as fractions of r; the plank takes a corner, a width and a height. Each drawing
 * builds its outline from simple shapes, fills a grown copy in ink, covers it with a gradient and
 * adds details on top. Later fills hide earlier ones, so the order of the calls is the layering.
 * Nothing is kept between calls, and y grows downwards.
 */
#include <cmath>

#include "art.h"

namespace artgen {

// Places ten corners 36 degrees apart, alternating between the outer and inner radius. The quarter
// turn subtracted from the angle puts the first at the top: with rotation 0 it is (at.x, at.y -
// outer), and the next lies at the inner radius to its right. Rotation is in radians.
Shape Star(Vec at, float outer, float inner, float rotation) {
  std::vector<Vec> pts;
  for (int i = 0; i < 10; ++i) {
    float a = rotation - PI / 2 + i * PI / 5;
    float r = i % 2 ? inner : outer;
    pts.push_back({at.x + std::cos(a) * r, at.y + std::sin(a) * r});
  }
  return Polygon(pts);
}

// Squash is the visible share of the coin's width: 1 is face on, and smaller values turn it
// towards its edge.
void DrawCoin(Canvas& c, Vec at, float r, float squash) {
  float ol = r * 0.12f;
  // The floor keeps a thin edge in view when the coin is fully turned: at r 40 and squash 0 the
  // half-width is 4.8, not 0.
  float rx = std::max(r * squash, r * 0.12f);
  // The rim shows as a darker edge to one side while the coin turns.
  Shape rim = Ellipse(at, rx, r);
  c.Fill(Offset(rim, ol), pal::ink);
  c.Fill(rim, Linear({at.x, at.y - r}, {at.x, at.y + r}, pal::goldLight, pal::goldDark));
  // Shifting the face left by 0.06 of the half-width leaves a rim of 0.16 on the left and 0.28 on
  // the right, which gives the coin its thickness.
  Shape face = Ellipse({at.x - rx * 0.06f, at.y}, rx * 0.78f, r * 0.78f);
  c.Fill(face, Linear({at.x, at.y - r}, {at.x, at.y + r}, pal::gold, Mix(pal::gold, pal::goldDark, 0.5f)));
  // A narrower coin goes without its star. The test also keeps squash well away from zero, by
  // which the shape below divides.
  if (squash > 0.35f) {
    Shape star = Star({at.x - rx * 0.06f, at.y + r * 0.02f}, r * 0.42f, r * 0.19f);
    // Narrows the star by widening the question: a point 5 right of the centre at squash 0.5 is
    // looked up 10 right of it. The distance found is multiplied by squash, since narrowing brings
    // edges closer and the unscaled value could overstate how far they are. The lambda holds its
    // own copies of what it needs. The last four values are the left, top, right and bottom
    // bounds.
    Shape squashed{[f = star.sdf, at, squash](Vec p) {
                     return f({at.x + (p.x - at.x) / squash, p.y}) * squash;
                   },
                   at.x - rx, at.y - r, at.x + rx, at.y + r};
    // The dark star shows below the light one, which is drawn 0.06 r higher, so the star looks
    // embossed.
    c.Fill(squashed, pal::goldDark);
    c.Fill(Translate(squashed, {0, -r * 0.06f}), pal::goldLight);
  }
  // Glint in the upper left.
  c.Fill(Ellipse({at.x - rx * 0.45f, at.y - r * 0.5f}, rx * 0.16f, r * 0.1f), WithAlpha(pal::white, 0.85f));
}

void DrawGem(Canvas& c, Vec at, float r) {
  float ol = r * 0.1f;
  // The heights of the flat top, the widest line and the lower point. The facets reuse them, so
  // they stay aligned with the outline when one changes. The gem reaches 0.62 r up and 0.9 r down,
  // so it hangs low around its centre.
  float top = at.y - r * 0.62f, mid = at.y - r * 0.18f, bot = at.y + r * 0.9f;
  Shape whole =
      Polygon({{at.x - r * 0.55f, top}, {at.x + r * 0.55f, top}, {at.x + r, mid}, {at.x, bot}, {at.x - r, mid}});
  c.Fill(Offset(whole, ol), pal::ink);
  c.Fill(whole, Linear({at.x, top}, {at.x, bot}, pal::gem, pal::gemDark));
  // Facets: a lighter crown and two shaded pavilion faces.
  c.Fill(Polygon({{at.x - r * 0.55f, top}, {at.x + r * 0.55f, top}, {at.x + r, mid}, {at.x - r, mid}}),
         Linear({at.x, top}, {at.x, mid}, pal::gemLight, pal::gem));
  c.Fill(Polygon({{at.x - r * 0.3f, top}, {at.x + r * 0.3f, top}, {at.x + r * 0.45f, mid}, {at.x - r * 0.45f, mid}}),
         WithAlpha(pal::white, 0.45f));
  // The middle and right lower facets meet at 0.45 r on the widest line and at the bottom point.
  // The left one keeps the plain gradient, so the shading darkens to the right.
  c.Fill(Polygon({{at.x - r * 0.45f, mid}, {at.x + r * 0.45f, mid}, {at.x, bot}}), WithAlpha(pal::gemLight, 0.35f));
  c.Fill(Polygon({{at.x + r * 0.45f, mid}, {at.x + r, mid}, {at.x, bot}}), WithAlpha(pal::gemDark, 0.6f));
  c.Fill(Star({at.x - r * 0.5f, at.y - r * 0.35f}, r * 0.22f, r * 0.06f), WithAlpha(pal::white, 0.9f));
}

void DrawArtifact(Canvas& c, Vec at, float r) {
  float ol = r * 0.1f;
  std::vector<Vec> hex;
  for (int i = 0; i < 6; ++i) {
    // Starting at 30 degrees puts corners straight above and below the centre and leaves the left
    // and right sides vertical.
    float a = PI / 6 + i * PI / 3;
    hex.push_back({at.x + std::cos(a) * r * 0.92f, at.y + std::sin(a) * r * 0.92f});
  }
  Shape body = Offset(Polygon(hex), -r * 0.08f);
  body = Offset(body, r * 0.08f);
  c.Fill(Offset(body, ol), pal::ink);
  c.Fill(body, Linear({at.x, at.y - r}, {at.x, at.y + r}, pal::amberLight, pal::amberDark));
  // The inset face starts from a darker amber than the body, so the strip left around it reads as
  // a lit rim.
  c.Fill(Offset(body, -r * 0.14f), Linear({at.x, at.y - r}, {at.x, at.y + r}, pal::amber, pal::amberDark));
  // A carved eye-like rune with a violet stone: an old relic, not money.
  Shape eye = Intersect(Circle({at.x, at.y + r * 0.55f}, r * 0.75f), Circle({at.x, at.y - r * 0.55f}, r * 0.75f));
  // The eye is the overlap of two circles of radius 0.75 r, centred 0.55 r above and below. It is
  // therefore 0.2 r high on either side of the middle, just enough for the pupil of that radius,
  // and about 0.51 r wide on either side.
  c.Fill(Offset(eye, r * 0.06f), pal::amberDark);
  c.Fill(eye, pal::amberLight);
  c.Fill(Circle(at, r * 0.2f), pal::ink);
  c.Fill(Circle(at, r * 0.15f), Radial({at.x - r * 0.05f, at.y - r * 0.05f}, r * 0.2f, Hex(0xd9b8ff), pal::violet));
  c.Fill(Ellipse({at.x - r * 0.35f, at.y - r * 0.6f}, r * 0.18f, r * 0.08f), WithAlpha(pal::white, 0.7f));
}

// Two circles form the lobes and a triangle the point. At the triangle's top edge, 0.08 r above
// the centre, the circles reach about 0.92 r outwards, which is where its corners are, so the
// sides run on without a notch. Changing one of these numbers means recalculating the others.
void DrawHeart(Canvas& c, Vec at, float r, Color body) {
  float ol = r * 0.1f;
  Shape heart = Union(
      {Circle({at.x - r * 0.45f, at.y - r * 0.25f}, r * 0.5f), Circle({at.x + r * 0.45f, at.y - r * 0.25f}, r * 0.5f),
       Polygon(
           {{at.x - r * 0.92f, at.y - r * 0.08f}, {at.x + r * 0.92f, at.y - r * 0.08f}, {at.x, at.y + r * 0.88f}})});
  c.Fill(Offset(heart, ol), pal::ink);
  // Both ends of the gradient derive from the body colour, so the shading follows whatever colour
  // is passed.
  c.Fill(heart, Linear({at.x, at.y - r}, {at.x, at.y + r}, Shade(body, 0.25f), Shade(body, -0.3f)));
  c.Fill(Ellipse({at.x - r * 0.45f, at.y - r * 0.38f}, r * 0.22f, r * 0.14f), WithAlpha(pal::white, 0.75f));
}

// The outline is in canvas units and does not grow with r, unlike in the drawings that work it out
// themselves.
void DrawHook(Canvas& c, Vec at, float r, float outline) {
  // A shank with a ring on top and three curved prongs at the bottom.
  float t = r * 0.16f;
  Vec ringC{at.x, at.y - r * 0.72f};
  Vec base{at.x, at.y + r * 0.45f};
  Shape shank = Capsule({at.x, at.y - r * 0.5f}, base, t);
  Shape ring = Ring(ringC, r * 0.2f, t * 0.9f);
  // A prong is the lower half of a ring: the rectangle removes everything above 0.12 r below the
  // centre. The ring's middle line runs from the shank at x 0 out to 0.84 r, where the tip begins.
  Shape prongL = Subtract(Ring({at.x - r * 0.42f, at.y + r * 0.12f}, r * 0.42f, t * 1.1f),
                          RoundRect(at.x - r, at.y - r, r * 2, r * 1.12f, 0));
  Shape prongR = Subtract(Ring({at.x + r * 0.42f, at.y + r * 0.12f}, r * 0.42f, t * 1.1f),
                          RoundRect(at.x - r, at.y - r, r * 2, r * 1.12f, 0));
  // Trims the part of each ring's thickness that crosses the centre line, keeping each prong on
  // its own side.
  prongL = Subtract(prongL, RoundRect(at.x, at.y - r, r, r * 2, 0));
  prongR = Subtract(prongR, RoundRect(at.x - r, at.y - r, r, r * 2, 0));
  Shape tipL = Polygon({{at.x - r * 0.84f, at.y + r * 0.12f},
                        {at.x - r * 0.98f, at.y - r * 0.12f},
                        {at.x - r * 0.66f, at.y + r * 0.05f}});
  Shape tipR = Polygon({{at.x + r * 0.84f, at.y + r * 0.12f},
                        {at.x + r * 0.98f, at.y - r * 0.12f},
                        {at.x + r * 0.66f, at.y + r * 0.05f}});
  // Everything is joined before the fills, so the ink surrounds the whole hook and no seams show
  // where the parts meet.
  Shape hook = Union({shank, ring, prongL, prongR, tipL, tipR});
  c.Fill(Offset(hook, outline), pal::ink);
  c.Fill(hook, Linear({at.x - r, at.y}, {at.x + r, at.y}, pal::metalLight, pal::metalDark));
}

void DrawStopwatch(Canvas& c, Vec at, float r) {
  float ol = r * 0.1f;
  // The case sits 0.1 r low to leave room for the crown. The side button is made upright at the
  // top and then turned about 43 degrees around the centre of the case, so it stays pointed
  // outwards.
  Shape body = Union({Circle({at.x, at.y + r * 0.1f}, r * 0.78f),
                      RoundRect(at.x - r * 0.16f, at.y - r * 0.98f, r * 0.32f, r * 0.3f, r * 0.06f),
                      Rotated(RoundRect(at.x - r * 0.1f, at.y - r * 0.9f, r * 0.2f, r * 0.26f, r * 0.05f),
                              {at.x, at.y + r * 0.1f}, 0.75f)});
  c.Fill(Offset(body, ol), pal::ink);
  c.Fill(body, Linear({at.x, at.y - r}, {at.x, at.y + r}, pal::metalLight, pal::metalDark));
  // The same point as the centre of the case and the pivot of the side button above; the three
  // must move together.
  Vec fc{at.x, at.y + r * 0.1f};
  c.Fill(Circle(fc, r * 0.6f), Linear({at.x, at.y - r}, {at.x, at.y + r}, pal::white, Hex(0xd8e2f0)));
  for (int i = 0; i < 12; ++i) {
    // Turns an upward unit vector by 30 degrees a step, giving twelve marks between 0.48 r and
    // 0.54 r, outside the wedge and inside the dial.
    Vec d = Rotate({0, -1}, i * PI / 6);
    c.Fill(Capsule(fc + d * (r * 0.48f), fc + d * (r * 0.54f), r * 0.025f), pal::greyDark);
  }
  // A red wedge for the time already gone.
  Shape wedge = Intersect(Circle(fc, r * 0.44f),
                          Polygon({fc, {fc.x, fc.y - r}, {fc.x + r, fc.y - r}, {fc.x + r, fc.y + r * 0.1f}}));
  // The wedge starts straight up and ends a little below the horizontal, about 96 degrees round.
  // The hand and the hub are painted after it to stay sharp.
  c.Fill(wedge, WithAlpha(pal::red, 0.55f));
  c.Fill(Capsule(fc, fc + Vec{r * 0.3f, -r * 0.28f}, r * 0.05f), pal::ink);
  c.Fill(Circle(fc, r * 0.08f), pal::ink);
}

void DrawCapeIcon(Canvas& c, Vec at, float r) {
  float ol = r * 0.1f;
  // The lower corners alternate between about 0.7 r and 0.85 r down, which makes the hem wavy.
  Shape cape = Polygon({{at.x - r * 0.3f, at.y - r * 0.7f},
                        {at.x + r * 0.3f, at.y - r * 0.7f},
                        {at.x + r * 0.85f, at.y + r * 0.7f},
                        {at.x + r * 0.45f, at.y + r * 0.85f},
                        {at.x, at.y + r * 0.68f},
                        {at.x - r * 0.45f, at.y + r * 0.85f},
                        {at.x - r * 0.85f, at.y + r * 0.7f}});
  cape = Offset(Offset(cape, -r * 0.06f), r * 0.06f);
  c.Fill(Offset(cape, ol), pal::ink);
  c.Fill(cape, Linear({at.x, at.y - r}, {at.x, at.y + r}, pal::red, pal::redDark));
  c.Fill(Polygon({{at.x - r * 0.12f, at.y - r * 0.6f},
                  {at.x + r * 0.05f, at.y - r * 0.6f},
                  {at.x - r * 0.1f, at.y + r * 0.7f},
                  {at.x - r * 0.5f, at.y + r * 0.68f}}),
         WithAlpha(pal::redLight, 0.45f));
  // Painted last: it spans 0.88 r to 0.6 r above the centre and so covers the straight top of the
  // cape, at 0.7 r.
  Shape collar = RoundRect(at.x - r * 0.45f, at.y - r * 0.88f, r * 0.9f, r * 0.28f, r * 0.14f);
  c.Fill(Offset(collar, ol), pal::ink);
  c.Fill(collar, Linear({at.x, at.y - r}, {at.x, at.y - r * 0.6f}, pal::goldLight, pal::goldDark));
}

void DrawSpring(Canvas& c, Vec at, float r) {
  float ol = r * 0.08f;
  for (int i = 0; i < 4; ++i) {
    // Coils are stacked from the bottom up, 0.3 r apart and centred as a group on the given point.
    // The left end of each is 0.2 r lower than the right, so the separate bars read as one
    // winding.
    float y = at.y + r * 0.45f - i * r * 0.3f;
    Shape coil = Capsule({at.x - r * 0.45f, y + r * 0.1f}, {at.x + r * 0.45f, y - r * 0.1f}, r * 0.08f);
    c.Fill(Offset(coil, ol), pal::ink);
    c.Fill(coil, Linear({at.x - r, y}, {at.x + r, y}, pal::metalLight, pal::metalDark));
  }
}

void DrawCoil(Canvas& c, Vec at, float r) {
  Color rope = Hex(0xd9b27a), ropeDark = Hex(0x8f6a3a);
  float w = r * 0.16f;
  for (int i = 2; i >= 0; --i) {
    // Taking w off both radii leaves a hollow band, so loops painted earlier remain visible
    // through the hole.
    Shape loop = Subtract(Ellipse({at.x + (i - 1) * r * 0.16f, at.y}, r * 0.7f, r * 0.62f),
                          Ellipse({at.x + (i - 1) * r * 0.16f, at.y}, r * 0.7f - w, r * 0.62f - w));
    c.Fill(Offset(loop, r * 0.07f), pal::ink);
    c.Fill(loop, Linear({at.x, at.y - r}, {at.x, at.y + r}, rope, ropeDark));
  }
  // Twist marks along the front loop.
  for (int i = 0; i < 10; ++i) {
    float a = i * 2 * PI / 10;
    // Half of w comes off both radii to place the mark midway across the rope.
    Vec p{at.x + r * 0.16f + std::cos(a) * (r * 0.7f - w / 2), at.y + std::sin(a) * (r * 0.62f - w / 2)};
    c.Fill(Capsule(p + Vec{-w * 0.3f, -w * 0.3f}, p + Vec{w * 0.3f, w * 0.3f}, r * 0.02f), WithAlpha(ropeDark, 0.8f));
  }
}

// Here x and y are the top left corner, and ol is in canvas units. Bolts and line thicknesses
// follow the height, so a longer plank does not stretch them.
void DrawPlank(Canvas& c, float x, float y, float w, float h, float ol, bool cracked) {
  Shape plank = RoundRect(x, y, w, h, h * 0.3f);
  c.Fill(Offset(plank, ol), pal::ink);
  c.Fill(plank, Linear({x, y}, {x, y + h}, pal::woodLight, pal::woodDark));
  // Grain lines and a lit top edge.
  for (int i = 1; i < 3; ++i) {
    // The lines sit at one and two thirds of the height. The second starts a tenth of the width
    // further right, so their ends do not line up.
    float gy = y + h * i / 3.0f;
    c.Fill(Capsule({x + w * 0.08f + i * w * 0.1f, gy}, {x + w * 0.62f + i * w * 0.1f, gy}, h * 0.025f),
           WithAlpha(pal::woodDark, 0.45f));
  }
  c.Fill(Intersect(plank, RoundRect(x, y, w, h * 0.22f, 0)), WithAlpha(pal::woodLight, 0.7f));
  // Bolts near both ends.
  for (float bx : {x + h * 0.38f, x + w - h * 0.38f}) {
    c.Fill(Circle({bx, y + h * 0.5f}, h * 0.13f), pal::metalDark);
    // The smaller light disc lies up and to the left of the dark one, which makes the bolt look
    // domed.
    c.Fill(Circle({bx - h * 0.03f, y + h * 0.46f}, h * 0.07f), pal::metalLight);
  }
  if (cracked) {
    std::vector<Vec> crack = {
        {x + w * 0.38f, y}, {x + w * 0.44f, y + h * 0.35f}, {x + w * 0.4f, y + h * 0.6f}, {x + w * 0.47f, y + h}};
    // Neighbouring strokes share a point, so their round ends join the zigzag without gaps.
    for (size_t i = 0; i + 1 < crack.size(); ++i) c.Fill(Capsule(crack[i], crack[i + 1], h * 0.06f), pal::ink);
    // This crack rises from the lower edge and stops 0.3 h below the top, so it does not split the
    // plank.
    std::vector<Vec> crack2 = {{x + w * 0.68f, y + h}, {x + w * 0.64f, y + h * 0.55f}, {x + w * 0.7f, y + h * 0.3f}};
    for (size_t i = 0; i + 1 < crack2.size(); ++i) c.Fill(Capsule(crack2[i], crack2[i + 1], h * 0.045f), pal::ink);
    // The branch starts at the second point of the first crack and must be moved along with it.
    c.Fill(Capsule({x + w * 0.44f, y + h * 0.35f}, {x + w * 0.53f, y + h * 0.42f}, h * 0.035f), pal::ink);
  }
}

}  // namespace artgen
