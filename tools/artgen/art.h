#pragma once
// The studio palette and the drawn pieces shared by several sheets.
#include <string>

#include "raster.h"

namespace artgen {

namespace pal {
inline const Color ink = Hex(0x231c3d);  // soft outline, a deep dusk violet rather than black
inline const Color white = Hex(0xffffff);
inline const Color gold = Hex(0xffc93c), goldDark = Hex(0xd9861c), goldLight = Hex(0xfff0a0);
inline const Color wood = Hex(0xc9853f), woodDark = Hex(0x8a5226), woodLight = Hex(0xeaae62);
inline const Color metal = Hex(0xaeb8c8), metalDark = Hex(0x5f6a80), metalLight = Hex(0xe8eef8);
inline const Color red = Hex(0xe8413c), redDark = Hex(0x9e1f2e), redLight = Hex(0xff8a70);
inline const Color teal = Hex(0x25c2b0), tealDark = Hex(0x127a7a), tealLight = Hex(0x9af0dc);
inline const Color green = Hex(0x5cc85a), greenDark = Hex(0x2c8a45), greenLight = Hex(0xb4f07a);
inline const Color blue = Hex(0x3a8ef0), blueDark = Hex(0x1d4fa8), blueLight = Hex(0x9fd0ff);
inline const Color gem = Hex(0x4fd6ff), gemDark = Hex(0x2a6fd6), gemLight = Hex(0xd8f8ff);
inline const Color amber = Hex(0xe0903a), amberDark = Hex(0x9a4f1c), amberLight = Hex(0xffd08a);
inline const Color violet = Hex(0x8a5cd6), grey = Hex(0x9c9aa8), greyDark = Hex(0x5e5b6e);
inline const Color skin = Hex(0xffd3aa), suit = Hex(0x3468c8), suitLight = Hex(0x6aa0f0);
}  // namespace pal

// Pieces drawn in design units around a centre; `r` is the half-size of the piece.
void DrawCoin(Canvas& c, Vec at, float r, float squash = 1.0f);
void DrawGem(Canvas& c, Vec at, float r);
void DrawArtifact(Canvas& c, Vec at, float r);
void DrawHeart(Canvas& c, Vec at, float r, Color body = pal::red);
void DrawHook(Canvas& c, Vec at, float r, float outline);
void DrawStopwatch(Canvas& c, Vec at, float r);
void DrawCapeIcon(Canvas& c, Vec at, float r);
void DrawSpring(Canvas& c, Vec at, float r);
void DrawCoil(Canvas& c, Vec at, float r);
/// A star with five points.
Shape Star(Vec at, float outer, float inner, float rotation = 0);
/// A wooden plank with bolts, x..x+w by y..y+h.
void DrawPlank(Canvas& c, float x, float y, float w, float h, float outline, bool cracked);

// Sheet builders, one per output file; each writes into `assetsDir`.
bool MakeIcons(const std::string& assetsDir);
bool MakeWorld(const std::string& assetsDir);
bool MakeBackground(const std::string& assetsDir);
bool MakeUi(const std::string& assetsDir);
/// The web app's home-screen icons and favicon, written into `webDir`.
bool MakeAppIcons(const std::string& webDir);

}  // namespace artgen
