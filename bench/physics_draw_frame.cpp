// One world frame drawn with the software renderer at 1920x1080 headless: a repeating background
// quad over the whole view (opaque, so no clear is needed), ~200 textured sprites and a line.
#include <SDL.h>

#include <memory>
#include <vector>

#include "bench_util.h"
#include "engine/host/test_host.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/sprite_renderer.h"

// Builds a fixed scene by hand, then times the draw list alone: no scene step and no present run
// inside the timed call, so updates stay out of the figure.
int main() {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  // Declared outside the block so the result outlives it; the block ends the scene and graphics
  // before the renderer they draw with is destroyed.
  double ms = 0;
  {
    engine::Graphics graphics(renderer);
    std::vector<std::uint32_t> pixels(64 * 64);
    // Every third pixel has 0x80 in its top byte, the rest 0xff, so the sprites mix
    // half-transparent and opaque pixels.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i % 3 == 0 ? 0x80ffffffu : 0xff3080c0u);
    graphics.MakeTexture("sheet", 64, 64, pixels.data());
    std::vector<std::uint32_t> sky(256 * 128);
    // The odd multiplier gives each pixel a different low 24 bits, under a fixed 0xff top byte:
    // pixel 1 becomes 0xff3779b1.
    for (std::size_t i = 0; i < sky.size(); ++i)
      sky[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u & 0xffffff);
    graphics.MakeTexture("sky", 256, 128, sky.data());
    auto sheet = std::make_shared<engine::Sprite>(engine::Sprite{"platform", "sheet", {0, 0, 64, 16}});
    auto skySprite = std::make_shared<engine::Sprite>(engine::Sprite{"sky", "sky", {}});

    engine::TestHost host;
    host.scene.screen = {1920, 1080};
    host.scene.CreateObject("camera")->AddComponent<engine::Camera>()->orthographicSize = 5;
    auto* background = host.scene.CreateObject("background");
    background->transform().SetLocalScale({18, 10.1f, 1});
    auto* quad = background->AddComponent<engine::QuadRenderer>();
    quad->texture = skySprite;
    quad->sortingOrder = -10;
    for (int i = 0; i < 200; ++i) {
      auto* o = host.scene.CreateObject("sprite");
      // Integer division makes 10 rows of 20: sprite 199 is column 19, row 9, at (8.6, 3.6). The
      // 0.9 spacing leaves gaps around the 0.8 by 0.2 sprites.
      o->transform().SetPosition({-8.5f + (i % 20) * 0.9f, -4.5f + (i / 20) * 0.9f});
      auto* s = o->AddComponent<engine::SpriteRenderer>();
      s->sprite = sheet;
      s->size = {0.8f, 0.2f};
    }
    auto* line = host.scene.CreateObject("rope")->AddComponent<engine::LineRenderer>();
    line->SetPositions({{0, 0, 0}, {3, 3, 0}});
    auto& draw = host.scene.Service<engine::DrawList>();
    ms = bench::MedianMs(120, [&] {
      // Shifts the repeating sky before each draw, so successive frames differ.
      quad->textureOffset.x += 0.01f;
      draw.DrawAll(graphics);
    });
    graphics.SavePng(bench::PicturePath("draw_frame_1080p_200_sprites_ms"));
  }
  bench::Report("draw_frame_1080p_200_sprites_ms", ms, "ms");
  // The renderer goes before the surface, which is its drawing target.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
}
