// A translucent fill blended by hand into the software renderer's pixels gives the very bytes the
// renderer's own blend gives, on every pixel format a window or an off-screen picture may have; and a
// frame's clear is left out only where a picture hides it all.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/graphics.h"

namespace engine {
namespace {

struct Fill {
  float x, y, w, h;
  Color color;
};

/// Draws a noisy picture, then the fills, with or without the surface handed to Graphics.
std::vector<std::uint8_t> Drawn(Uint32 format, bool direct, const std::vector<Fill>& fills) {
  constexpr int WIDTH = 67, HEIGHT = 23;  // rows that are not a multiple of sixteen bytes
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, format);
  std::mt19937 random(5);
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH * 4; ++x) static_cast<Uint8*>(surface->pixels)[y * surface->pitch + x] = Uint8(random());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    Graphics graphics(renderer, direct ? surface : nullptr);
    // A texture drawn first must reach the pixels before the fill blends over them.
    std::vector<std::uint32_t> red(8 * 8, 0xff0000ffu);
    graphics.DrawTexture(*graphics.MakeTexture("red", 8, 8, red.data()), {}, 3, 3, 8, 8);
    for (const Fill& f : fills) graphics.FillRect(f.x, f.y, f.w, f.h, f.color);
    SDL_RenderFlush(renderer);
  }
  std::vector<std::uint8_t> bytes(static_cast<Uint8*>(surface->pixels),
                                  static_cast<Uint8*>(surface->pixels) + surface->pitch * HEIGHT);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return bytes;
}

TEST(TranslucentFill, BlendedByHandMatchesTheRenderersOwnBlendToTheByte) {
  const std::vector<Fill> fills = {
      {0, 0, 67, 23, {0.04f, 0.06f, 0.13f, 0.96f}},        // a menu's dim over everything
      {5.6f, 2.2f, 30.9f, 11.5f, {1, 0.5f, 0.25f, 0.6f}},  // a window's backdrop, cut between pixels
      {-10, 15, 40, 30, {0.9f, 0.9f, 0.1f, 0.01f}},        // hanging over the edges
      {60, 1, 0.4f, 0.4f, {0.2f, 0.8f, 0.3f, 0.5f}},       // smaller than a pixel still covers one
  };
  for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    std::vector<std::uint8_t> byRenderer = Drawn(format, false, fills), byHand = Drawn(format, true, fills);
    ASSERT_EQ(byHand.size(), byRenderer.size());
    std::size_t differing = 0, first = byHand.size();
    for (std::size_t i = 0; i < byHand.size(); ++i)
      if (byHand[i] != byRenderer[i]) {
        ++differing;
        first = std::min(first, i);
      }
    EXPECT_EQ(differing, 0u) << "first at byte " << first;
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

struct Cover {
  const char* name;
  float x, w;                 // the picture drawn, as wide as the target or not
  std::uint32_t picture;      // RGBA32 of every pixel of it
  std::uint32_t left, right;  // expected first and last pixel of the middle row
};

TEST(ClearUnlessCovered, LeavesTheClearOutOnlyUnderAnOpaquePictureOverEverything) {
  constexpr std::uint32_t BLUE = 0xffff0000u, CLEAR = 0xff0000ffu, OLD = 0xff00ff00u;
  const Cover covers[] = {
      {"opaque over everything", 0, 16, BLUE, BLUE, BLUE},
      {"opaque, a pixel short", 0, 15, BLUE, BLUE, CLEAR},
      {"see-through over everything", 0, 16, 0x00ff0000u, CLEAR, CLEAR},
      {"nothing drawn", 0, 0, BLUE, CLEAR, CLEAR},
  };
  for (const Cover& cover : covers) {
    SCOPED_TRACE(cover.name);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, OLD);  // last frame's picture
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
      Graphics graphics(renderer, surface);
      std::vector<std::uint32_t> pixels(16 * 8, cover.picture);
      const Texture* texture = graphics.MakeTexture("picture", 16, 8, pixels.data());
      graphics.ClearUnlessCovered({1, 0, 0, 1});
      if (cover.w > 0) graphics.DrawTexture(*texture, {}, cover.x, 0, cover.w, 8);
      graphics.FinishFrame();
      SDL_RenderFlush(renderer);
    }
    const auto* row = static_cast<const std::uint32_t*>(surface->pixels) + 4 * (surface->pitch / 4);
    EXPECT_EQ(row[0], cover.left);
    EXPECT_EQ(row[15], cover.right);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
}

}  // namespace
}  // namespace engine
