// artgen: draws every picture of the game and writes the sheets into the assets folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "art.h"

int main(int argc, char** argv) {
  std::string assets = argc > 1 ? argv[1] : "assets";
  std::string web = argc > 2 ? argv[2] : "web";
  for (const char* sub : {"Sprites", "Icons", "UI"}) std::filesystem::create_directories(assets + "/" + sub);
  bool ok = artgen::MakeIcons(assets) && artgen::MakeWorld(assets) && artgen::MakeBackground(assets) &&
            artgen::MakeUi(assets) && artgen::MakeAppIcons(web);
  if (!ok) {
    std::fprintf(stderr, "artgen: could not write the sheets into %s and %s\n", assets.c_str(), web.c_str());
    return 1;
  }
  std::printf("artgen: sheets written into %s, the app's icons into %s\n", assets.c_str(), web.c_str());
  return 0;
}
