// A still copy of the drawn picture with a dim laid over it once (over the whole picture or a part of
// it, into memory readied ahead or not) looks, drawn back, exactly as the same dim filled over the
// picture would, on every pixel format a window or an off-screen picture may have; and it can be let
// go of and made again. A still over the whole picture takes over the memory of the copy at drawn size
// that it hides (the world's background), and the background drawn again is the same.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/render/graphics.h"

namespace engine {
namespace {

constexpr int WIDTH = 67, HEIGHT = 23;  // rows that are not a multiple of sixteen bytes

/// The colour bytes of each pixel, leaving out the alpha or spare byte.
std::vector<std::uint8_t> Colours(const SDL_Surface* surface) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      Uint32 pixel;
      std::memcpy(&pixel, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
      Uint8 r, g, b;
      SDL_GetRGB(pixel, surface->format, &r, &g, &b);
      out.insert(out.end(), {r, g, b});
    }
  return out;
}

/// A noisy picture with a texture over it, then the dim: filled over it, or through a still copy.
std::vector<std::uint8_t> Dimmed(Uint32 format, Color dim, bool throughStill, TextureRegion area = {},
                                 bool readied = false) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, format);
  std::mt19937 random(11);
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH * 4; ++x) static_cast<Uint8*>(surface->pixels)[y * surface->pitch + x] = Uint8(random());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    Graphics graphics(renderer, surface);
    std::vector<std::uint32_t> red(8 * 8, 0xff0000ffu);
    graphics.DrawTexture(*graphics.MakeTexture("red", 8, 8, red.data()), {}, 3, 3, 8, 8);
    if (throughStill) {
      if (readied) graphics.ReserveDimmedCopy("still");
      const Texture* still = graphics.MakeDimmedCopy("still", dim, area);
      EXPECT_NE(still, nullptr);
      if (still) {
        EXPECT_TRUE(still->opaque);
        graphics.DrawTexture(*still, {}, 0, 0, WIDTH, HEIGHT);
      }
    } else if (area.width > 0) {
      graphics.FillRect(float(area.x), float(area.y), float(area.width), float(area.height), dim);
    } else {
      graphics.FillRect(0, 0, WIDTH, HEIGHT, dim);
    }
    SDL_RenderFlush(renderer);
  }
  std::vector<std::uint8_t> colours = Colours(surface);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return colours;
}

TEST(DimmedCopy, DrawnBackItIsTheDimmedPictureToTheByte) {
  for (Color dim : {Color{0.02f, 0.03f, 0.08f, 0.7f}, Color{0.02f, 0.03f, 0.08f, 0.6f}, Color{1, 0.5f, 0.25f, 0.3f}})
    for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
      SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " alpha " + std::to_string(dim.a));
      EXPECT_EQ(Dimmed(format, dim, true), Dimmed(format, dim, false));
      // A menu's dim leaves the top bar's strip as it is.
      TextureRegion below{0, 5, WIDTH, HEIGHT - 5};
      EXPECT_EQ(Dimmed(format, dim, true, below), Dimmed(format, dim, false, below));
      EXPECT_EQ(Dimmed(format, dim, true, below, true), Dimmed(format, dim, false, below));
      // Pixels left and right of the dim are copied as they are too.
      TextureRegion middle{5, 4, WIDTH - 20, HEIGHT - 8};
      EXPECT_EQ(Dimmed(format, dim, true, middle, true), Dimmed(format, dim, false, middle));
    }
}

TEST(DimmedCopy, ALetGoStillIsMadeAgainFromWhatIsDrawnThen) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    Graphics graphics(renderer, surface);
    graphics.FillRect(0, 0, WIDTH, HEIGHT, {1, 1, 1, 1});
    const Texture* first = graphics.MakeDimmedCopy("still", {0, 0, 0, 0.5f});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, WIDTH);
    EXPECT_EQ(first->height, HEIGHT);
    graphics.ForgetTexture("still");
    graphics.ForgetTexture("still");  // a second time is harmless
    graphics.FillRect(0, 0, WIDTH, HEIGHT, {0, 0, 0, 1});
    const Texture* second = graphics.MakeDimmedCopy("still", {1, 1, 1, 0.5f});
    ASSERT_NE(second, nullptr);
    graphics.FillRect(0, 0, WIDTH, HEIGHT, {0, 1, 0, 1});
    graphics.DrawTexture(*second, {}, 0, 0, WIDTH, HEIGHT);
    SDL_RenderFlush(renderer);
    // Black under half white: mid grey, from the second picture, not the first.
    std::vector<std::uint8_t> colours = Colours(surface);
    EXPECT_EQ(colours[0], 128);
    EXPECT_EQ(colours[1], 128);
    EXPECT_EQ(colours[2], 128);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST(DimmedCopy, AStillTakesOverTheBackgroundsCopyAndTheBackgroundComesBackTheSame) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    Graphics graphics(renderer, surface);
    std::mt19937 random(5);
    std::vector<std::uint32_t> sky(16 * 8);
    for (auto& pixel : sky) pixel = std::uint32_t(random()) | 0xff000000u;
    const Texture* background = graphics.MakeTexture("sky", 16, 8, sky.data());
    ASSERT_NE(background, nullptr);
    auto drawBackground = [&] {
      graphics.DrawTextureWrapped(*background, {}, 0, 0, WIDTH, HEIGHT, 0.3f, {}, true);
      SDL_RenderFlush(renderer);
      return Colours(surface);
    };
    std::vector<std::uint8_t> first = drawBackground();
    graphics.FinishFrame();
    // Nothing is readied beside the copy the still will take over.
    graphics.ReserveDimmedCopy("still");
    drawBackground();
    const Texture* still = graphics.MakeDimmedCopy("still", {0, 0, 0, 0.5f});
    ASSERT_NE(still, nullptr);
    EXPECT_NE(still->memoryOwner, nullptr) << "the still holds a block of its own beside the copy";
    graphics.FinishFrame();
    // Drawn while the still is held (its copy is made anew), and in the frame the still goes (the copy
    // it gives back is written again).
    EXPECT_EQ(drawBackground(), first) << "drawn while the still is held";
    graphics.FillRect(0, 0, WIDTH, HEIGHT, {0, 0, 0, 1});
    graphics.DrawTexture(*still, {}, 0, 0, WIDTH, HEIGHT);
    SDL_RenderFlush(renderer);
    std::vector<std::uint8_t> dimmed = Colours(surface);
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_NEAR(dimmed[i], first[i] / 2, 1) << "byte " << i;
    graphics.FinishFrame();
    const Texture* again = graphics.MakeDimmedCopy("still", {0, 0, 0, 0.5f});
    ASSERT_NE(again, nullptr);
    graphics.ForgetTexture("still");
    EXPECT_EQ(drawBackground(), first) << "drawn in the frame the still went";
    graphics.FinishFrame();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine
