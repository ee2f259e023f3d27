// The icons of the web app: the home-screen icons phones ask for and the browser tab's favicon, drawn
// from the game's own hook on its dusk sky.
#include <cstdio>
#include <string>

#include "art.h"
#include "sheet.h"

namespace artgen {
namespace {

// Drawn on a 100 x 100 design square; `bleed` fills it edge to edge (a maskable icon, which the phone
// cuts to its own shape), otherwise the corners are rounded.
Image AppIcon(int size, bool bleed) {
  Image image(size, size);
  Canvas c(image, size / 100.0f);
  Shape tile = bleed ? RoundRect(0, 0, 100, 100, 0) : RoundRect(2, 2, 96, 96, 22);
  c.Fill(tile, Linear({50, 0}, {50, 100}, Hex(0x231c4a), Hex(0xe0903a)));
  c.Fill(Intersect(Circle({50, 78}, bleed ? 22 : 24), tile), WithAlpha(pal::goldLight, 0.35f));
  // The line the hook hangs from, then the hook; inside the middle 80% so a cut-out keeps it.
  c.Fill(Capsule({50, bleed ? 10 : 4}, {50, 30}, 2.2f), pal::ink);
  c.Fill(Capsule({50, bleed ? 10 : 4}, {50, 30}, 1.3f), pal::white);
  DrawHook(c, {50, 54}, bleed ? 27 : 32, bleed ? 2.5f : 3);
  return image;
}

}  // namespace

bool MakeAppIcons(const std::string& webDir) {
  struct Icon {
    const char* name;
    int size;
    bool bleed;
  };
  const Icon icons[] = {{"icon-192.png", 192, false}, {"icon-512.png", 512, false},
                        {"icon-maskable-512.png", 512, true}, {"apple-touch-icon.png", 180, true},
                        {"favicon-32.png", 32, false}};
  for (const Icon& icon : icons)
    if (!SavePng(AppIcon(icon.size, icon.bleed), webDir + "/" + icon.name)) return false;
  return true;
}

}  // namespace artgen
