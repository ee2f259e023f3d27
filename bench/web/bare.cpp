// The yardstick of the web benchmarks: a bare SDL2 program that clears and presents each frame, built
// by the same compiler and served by the same server as the game. Its page reports the first frame as
// the game's does (Module.skyhook.firstFrameMs).
#include <SDL.h>
#include <emscripten.h>

namespace {
SDL_Renderer* renderer = nullptr;
int frame = 0;

void Step() {
  ++frame;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  // A colour that changes, so no frame is the same as the one before.
  SDL_SetRenderDrawColor(renderer, Uint8(frame % 256), 80, 160, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (frame == 1)
    EM_ASM({
      Module.skyhook = {};
      Module.skyhook.firstFrameMs = performance.now();
    });
}
}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  // As the game's window: sized by the page, drawn at the device's pixel ratio.
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 844, 390, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) return 1;
  emscripten_set_main_loop(Step, 0, 1);
  return 0;
}
