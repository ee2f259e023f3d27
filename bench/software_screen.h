#pragma once
// A 1080p picture drawn by SDL's software renderer without a window, as the benchmarks that time
// drawing use it.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace bench {

struct SoftwareScreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;

  SoftwareScreen(int width = 1920, int height = 1080) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~SoftwareScreen() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SoftwareScreen(const SoftwareScreen&) = delete;
  SoftwareScreen& operator=(const SoftwareScreen&) = delete;
};

}  // namespace bench
