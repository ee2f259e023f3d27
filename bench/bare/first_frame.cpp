// The yardstick of a window's start: a bare SDL program that does what any start must, with nothing of
// the game's own. It opens a 1920x1080 window with an accelerated renderer (the software one where
// none is), decodes the game's seven pictures (the first sky and the six sheets) into textures, opens the two fonts and
// renders a line with each, draws the background over the window and presents that one frame, then quits. Usage:
// bare_first_frame ASSETS_FOLDER
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bare_first_frame ASSETS_FOLDER\n");
    return 2;
  }
  std::string assets = argv[1];
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG) == 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1920, 1080,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  const char* sheets[] = {"Sprites/SkyDusk.png",     "UI/UI.png",        "Sprites/World.png",
                          "Icons/CurrencyAtlas.png", "Icons/Boosts.png", "Icons/LevelStates.png",
                          "Icons/Shop.png"};
  std::vector<SDL_Texture*> textures;
  for (const char* sheet : sheets) {
    SDL_Surface* picture = IMG_Load((assets + "/" + sheet).c_str());
    if (!picture) return 1;
    textures.push_back(SDL_CreateTextureFromSurface(renderer, picture));
    SDL_FreeSurface(picture);
  }
  std::vector<SDL_Texture*> texts;
  for (const char* font :
       {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}) {
    TTF_Font* open = TTF_OpenFont(font, 40);
    if (!open) return 1;
    SDL_Surface* line = TTF_RenderUTF8_Blended(open, "Hold to throw the line, release to fly", {255, 255, 255, 255});
    texts.push_back(SDL_CreateTextureFromSurface(renderer, line));
    SDL_FreeSurface(line);
    TTF_CloseFont(open);
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_RenderCopy(renderer, textures[0], nullptr, nullptr);
  SDL_Rect at{600, 500, 0, 0};
  for (SDL_Texture* text : texts) {
    SDL_QueryTexture(text, nullptr, nullptr, &at.w, &at.h);
    SDL_RenderCopy(renderer, text, nullptr, &at);
    at.y += at.h;
  }
  SDL_RenderPresent(renderer);
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  for (SDL_Texture* t : texts) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  return 0;
}
