// artgen: draws every picture of the game and writes the sheets into the assets folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "art.h"

int main(int argc, char** argv) {
  std::string assets = argc > 1 ? argv[1] : "assets";
  for (const char* sub : {"Sprites", "Icons", "UI"}) std::filesystem::create_directories(assets + "/" + sub);
  bool ok = artgen::MakeIcons(assets) && artgen::MakeWorld(assets) && artgen::MakeBackground(assets) &&
            artgen::MakeUi(assets);
  if (!ok) {
    std::fprintf(stderr, "artgen: could not write the sheets into %s\n", assets.c_str());
    return 1;
  }
  std::printf("artgen: sheets written into %s\n", assets.c_str());
  return 0;
}
