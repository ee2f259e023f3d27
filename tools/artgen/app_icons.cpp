// The icons of the web app: the home-screen icons phones ask for and the browser tab's favicon, drawn
// from the game's own hook on its dusk sky.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// A .ico holding one PNG, for browsers that ask for /favicon.ico whatever the page says.
bool WriteIco(const std::string& pngPath, const std::string& icoPath, int size) {
  std::ifstream in(pngPath, std::ios::binary);
  std::vector<char> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return false;
  auto le16 = [](std::vector<char>& out, unsigned v) {
    out.push_back(char(v & 255));
    out.push_back(char(v >> 8));
  };
  std::vector<char> ico;
  le16(ico, 0), le16(ico, 1), le16(ico, 1);  // reserved, an icon, one image
  ico.push_back(char(size)), ico.push_back(char(size)), ico.push_back(0), ico.push_back(0);
  le16(ico, 1), le16(ico, 32);  // planes, bits per pixel
  uint32_t bytes = uint32_t(png.size()), offset = 22;
  for (uint32_t v : {bytes, offset}) le16(ico, v & 0xffff), le16(ico, v >> 16);
  ico.insert(ico.end(), png.begin(), png.end());
  std::ofstream out(icoPath, std::ios::binary);
  out.write(ico.data(), std::streamsize(ico.size()));
  return out.good();
}

}  // namespace

bool MakeAppIcons(const std::string& webDir) {
  struct Icon {
    const char* name;
    int size;
    bool bleed;
  };
  const Icon icons[] = {{"icon-192.png", 192, false},
                        {"icon-512.png", 512, false},
                        {"icon-maskable-512.png", 512, true},
                        {"apple-touch-icon.png", 180, true},
                        {"favicon-32.png", 32, false}};
  for (const Icon& icon : icons)
    if (!SavePng(AppIcon(icon.size, icon.bleed), webDir + "/" + icon.name)) return false;
  return WriteIco(webDir + "/favicon-32.png", webDir + "/favicon.ico", 32);
}

}  // namespace artgen
