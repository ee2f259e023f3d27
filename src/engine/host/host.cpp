#include "engine/host/host.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <atomic>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {
std::atomic<bool> g_quit{false};
std::atomic<int> g_exitCode{0};

void DrawFrame(Scene& scene, Graphics& graphics, const HostSettings& settings, long frame) {
  graphics.Clear(settings.clearColor);
  scene.Service<DrawList>().DrawAll(graphics);
  if (auto* ui = scene.FindService<UiSystem>()) ui->Draw(graphics);
  if (settings.afterDraw) settings.afterDraw(scene, graphics, frame);
}

// The pointer in screen pixels; touches arrive normalised.
void HandlePointer(Scene& scene, const SDL_Event& e, int w, int h) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as synthesised mouse events; count each press once.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        scene.input.Press({float(e.button.x), float(e.button.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        scene.input.Release({float(e.button.x), float(e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) scene.input.Move({float(e.motion.x), float(e.motion.y)});
      break;
    case SDL_FINGERDOWN: scene.input.Press({e.tfinger.x * w, e.tfinger.y * h}); break;
    case SDL_FINGERUP: scene.input.Release({e.tfinger.x * w, e.tfinger.y * h}); break;
    case SDL_FINGERMOTION: scene.input.Move({e.tfinger.x * w, e.tfinger.y * h}); break;
    default: break;
  }
}

int RunHeadless(Scene& scene, const HostSettings& settings) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::Error(std::string("Cannot create the off-screen renderer: ") + SDL_GetError());
    return 1;
  }
  {
    Graphics graphics(renderer);
    scene.screen = {settings.width, settings.height};
    long frames = settings.frames < 0 ? 600 : settings.frames;
    for (long frame = 1; frame <= frames && !g_quit; ++frame) {
      if (settings.beforeFrame) settings.beforeFrame(scene, frame);
      scene.Frame(settings.headlessFrameTime);
      DrawFrame(scene, graphics, settings, frame);
    }
    if (!settings.screenshotPath.empty() && !graphics.SavePng(settings.screenshotPath)) return 1;
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return g_exitCode;
}

int RunWindow(Scene& scene, const HostSettings& settings) {
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError() + " (try --headless)");
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    return 1;
  }
  {
    Graphics graphics(renderer);
    int vsync = -1;
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool minimised = false;
    for (long frame = 1; (settings.frames < 0 || frame <= settings.frames) && !g_quit; ++frame) {
      if (vsync != scene.time.vSyncCount) {
        vsync = scene.time.vSyncCount;
        SDL_RenderSetVSync(renderer, vsync > 0 ? 1 : 0);
      }
      scene.screen = {graphics.width(), graphics.height()};
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) g_quit = true;
        if (e.type == SDL_WINDOWEVENT) {
          // On the desktop a minimised window stands for the app going to the background.
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised) {
            minimised = true;
            scene.SetApplicationPaused(true);
          } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimised) {
            minimised = false;
            scene.SetApplicationPaused(false);
          }
        }
        HandlePointer(scene, e, scene.screen.width, scene.screen.height);
      }
      if (settings.beforeFrame) settings.beforeFrame(scene, frame);
      Uint64 now = SDL_GetPerformanceCounter();
      float dt = static_cast<float>(double(now - last) / double(frequency));
      last = now;
      scene.Frame(dt);
      DrawFrame(scene, graphics, settings, frame);
      bool lastFrame = settings.frames >= 0 && frame == settings.frames;
      if ((lastFrame || g_quit) && !settings.screenshotPath.empty()) graphics.SavePng(settings.screenshotPath);
      SDL_RenderPresent(renderer);
      // Pace to the target frame rate when vertical sync does not.
      if (scene.time.targetFrameRate > 0 && vsync <= 0) {
        double budget = 1.0 / scene.time.targetFrameRate;
        double spent = double(SDL_GetPerformanceCounter() - now) / double(frequency);
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
      }
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return g_exitCode;
}
}  // namespace

void ShutdownHost() {
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
}

void RequestQuit(int exitCode) {
  g_exitCode = exitCode;
  g_quit = true;
}
bool QuitRequested() { return g_quit; }

int RunHost(Scene& scene, const HostSettings& settings) {
  if (settings.headless) setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot start SDL: ") + SDL_GetError());
    return 1;
  }
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);
  int code = settings.headless ? RunHeadless(scene, settings) : RunWindow(scene, settings);
  // Quitting tells the game it goes away, so it can save.
  scene.SetApplicationPaused(true);
  // The libraries stay up until ShutdownHost: the scene's services still hold fonts and pictures.
  return code;
}

}  // namespace engine
