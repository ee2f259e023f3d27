// Pictures are held once with the software renderer: a repeating layer keeps only its copy at the
// drawn size, and is decoded again when it is needed at another size or drawn as it is.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/render/graphics.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class HeldPictures : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 200, HEIGHT = 100;
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    IMG_Init(IMG_INIT_PNG);
    oldRoot = AssetsRoot();
    folder = fs::temp_directory_path() / ("skyhook-held-pictures-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    SetAssetsRoot(folder.string());
    // Left half red, right half green, all opaque.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 20, 20}, right{20, 0, 20, 20};
    SDL_FillRect(picture, &left, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
    SDL_FillRect(picture, &right, SDL_MapRGBA(picture->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(picture, (folder / "layer.png").c_str()), 0);
    SDL_FreeSurface(picture);
    surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    graphics = std::make_unique<Graphics>(renderer);
  }
  void TearDown() override {
    graphics.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SetAssetsRoot(oldRoot);
    fs::remove_all(folder);
    IMG_Quit();
    SDL_Quit();
  }
  /// "r", "g" or "k" (black) for the pixel drawn there.
  std::string Pixel(int x, int y) const {
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    if (p[0] > 200 && p[1] < 50) return "r";
    if (p[1] > 200 && p[0] < 50) return "g";
    if (p[0] < 50 && p[1] < 50) return "k";
    return "?";
  }
  void Clear() { graphics->Clear({0, 0, 0, 1}); }

  std::string oldRoot;
  fs::path folder;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Graphics> graphics;
};

TEST_F(HeldPictures, ARepeatingLayerKeepsOnlyItsDrawnCopyAndIsDecodedAgainWhenNeededOtherwise) {
  const Texture* layer = graphics->LoadTexture("layer.png");
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->opaque);

  // Drawn wrapped, half a turn round: the green half comes first.
  Clear();
  graphics->DrawTextureWrapped(*layer, {}, 0, 0, 100, 50, 0.5f);
  EXPECT_EQ(Pixel(10, 10) + Pixel(60, 10) + Pixel(150, 10), "grk");
  EXPECT_TRUE(layer->letGo) << "the picture itself is kept beside its only copy";
  EXPECT_EQ(layer->sdl, nullptr);
  EXPECT_EQ(layer->pixels, nullptr);
  EXPECT_EQ(graphics->LoadTexture("layer.png"), layer) << "a picture let go is still the one loaded";

  // The same size again comes from the copy; a new size (a resized window) decodes it again.
  Clear();
  graphics->DrawTextureWrapped(*layer, {}, 0, 0, 100, 50, 0);
  EXPECT_EQ(Pixel(10, 10) + Pixel(60, 10), "rg");
  Clear();
  graphics->DrawTextureWrapped(*layer, {}, 0, 0, 200, 100, 0);
  EXPECT_EQ(Pixel(10, 10) + Pixel(110, 90), "rg");

  // Drawn as it is, it is decoded again and kept from then on.
  Clear();
  graphics->DrawTexture(*layer, {}, 0, 0, 40, 20);
  EXPECT_EQ(Pixel(5, 5) + Pixel(30, 5) + Pixel(50, 5), "rgk");
  EXPECT_FALSE(layer->letGo);
  Clear();
  graphics->DrawTextureWrapped(*layer, {}, 0, 0, 60, 30, 0);
  EXPECT_EQ(Pixel(5, 5) + Pixel(40, 5), "rg");
  EXPECT_FALSE(layer->letGo);
  EXPECT_NE(layer->sdl, nullptr);
}

TEST_F(HeldPictures, APartOfASheetDrawnWrappedKeepsTheSheet) {
  const Texture* sheet = graphics->LoadTexture("layer.png");
  ASSERT_NE(sheet, nullptr);
  Clear();
  graphics->DrawTextureWrapped(*sheet, {20, 0, 20, 20}, 0, 0, 50, 50, 0);
  EXPECT_EQ(Pixel(10, 10) + Pixel(60, 10), "gk");
  EXPECT_FALSE(sheet->letGo);
  EXPECT_NE(sheet->pixels, nullptr);
}

}  // namespace
}  // namespace engine
