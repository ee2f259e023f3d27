#include "engine/host/host.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <atomic>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/host/away_watch.h"
#include "engine/host/frame_pacer.h"
#include "engine/host/pointer_feed.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {
std::atomic<bool> g_quit{false};
std::atomic<int> g_exitCode{0};

void DrawFrame(Scene& scene, Graphics& graphics, const HostSettings& settings, long frame) {
  graphics.ClearUnlessCovered(settings.clearColor);
  scene.Service<DrawList>().DrawAll(graphics);
  if (auto* ui = scene.FindService<UiSystem>()) ui->Draw(graphics);
  if (settings.afterDraw) settings.afterDraw(scene, graphics, frame);
  graphics.FinishFrame();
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
    Graphics graphics(renderer, surface);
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
    FramePacer pacer(frequency);
    pacer.Restart(last);
    PointerFeed pointer;
    AwayWatch away;
    for (long frame = 1; (settings.frames < 0 || frame <= settings.frames) && !g_quit;) {
      if (vsync != scene.time.vSyncCount) {
        vsync = scene.time.vSyncCount;
        SDL_RenderSetVSync(renderer, vsync > 0 ? 1 : 0);
      }
      scene.screen = {graphics.width(), graphics.height()};
      int windowWidth = 0, windowHeight = 0;
      SDL_GetWindowSize(window, &windowWidth, &windowHeight);
      // On a high-density display the mouse is measured in window points, the drawing in pixels.
      pointer.SetSizes(windowWidth, windowHeight, scene.screen.width, scene.screen.height);
      SDL_Event e;
      bool wasAway = away.away();
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) g_quit = true;
        away.Handle(e);
        pointer.Handle(e, scene.input);
      }
      // Told once per change, after the whole batch: opening a window may hide and show it again.
      if (away.away() && !wasAway) {
        // A press held as the application left may never see its release.
        pointer.Cancel(scene.input);
        if (!scene.applicationPaused()) scene.SetApplicationPaused(true);
      } else if (!away.away() && wasAway) {
        if (scene.applicationPaused()) scene.SetApplicationPaused(false);
        // The time away is no frame's time: the world goes on from where it stopped.
        last = SDL_GetPerformanceCounter();
        pacer.Restart(last);
      }
      if (away.away()) {
        // Nothing runs or draws while away; wake for the event that brings the application back.
        if (!g_quit) SDL_WaitEventTimeout(nullptr, 100);
        continue;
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
      int rate = vsync <= 0 ? scene.time.targetFrameRate : 0;
      if (Uint32 wait = pacer.MillisecondsToWait(SDL_GetPerformanceCounter(), rate)) SDL_Delay(wait);
      ++frame;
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
  // A quit asked for ends the run it was asked in, not the next one in the same process.
  g_quit = false;
  g_exitCode = 0;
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
