#include "engine/host/host.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/host/away_watch.h"
#include "engine/host/draw_frame.h"
#include "engine/host/frame_pacer.h"
#include "engine/host/pointer_feed.h"
#include "engine/host/window_events.h"
#include "engine/host/stop_signals.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/render/physics_overlay.h"
#include "engine/ui/ui_system.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/host/web/browser_host.h"
#endif

namespace engine {

void DrawFrame(Scene& scene, Graphics& graphics, const HostSettings& settings, long frame, bool physicsView) {
  graphics.ClearUnlessCovered(settings.clearColor);
  auto* ui = scene.FindService<UiSystem>();
  // Under a window's still the world is not drawn: the still holds it.
  if (!ui || !ui->CoversWorld(graphics)) {
    scene.Service<DrawList>().DrawAll(graphics);
    // Over the world, under the interface, so menus stay readable.
    if (physicsView) DrawPhysicsOverlay(scene, graphics);
  }
  if (ui) ui->Draw(graphics);
  if (settings.afterDraw) settings.afterDraw(scene, graphics, frame);
  graphics.FinishFrame();
}

namespace {
std::atomic<bool> g_quit{false};
std::atomic<int> g_exitCode{0};
// The exit code of a run whose screenshot could not be written.
constexpr int SCREENSHOT_FAILED = 2;

// A stop signal counts even when it came before the run began (while the scene was being built).
bool Stopping() { return g_quit || StopSignals::Received() != 0; }

int RunHeadless(Scene& scene, const HostSettings& settings) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::Error(std::string("Cannot create the off-screen renderer: ") + SDL_GetError());
    return 1;
  }
  bool screenshotFailed = false;
  {
    Graphics graphics(renderer, surface);
    scene.screen = {settings.width, settings.height};
    long frames = settings.frames < 0 ? 600 : settings.frames;
    for (long frame = 1; frame <= frames && !Stopping(); ++frame) {
      if (settings.beforeFrame) settings.beforeFrame(scene, frame);
      scene.Frame(settings.headlessFrameTime);
      DrawFrame(scene, graphics, settings, frame, settings.physicsView);
    }
    if (!settings.screenshotPath.empty() && !graphics.SavePng(settings.screenshotPath)) screenshotFailed = true;
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return screenshotFailed ? SCREENSHOT_FAILED : g_exitCode.load();
}

#ifndef __EMSCRIPTEN__
// The desktop's window; the browser's page has a host of its own (web/browser_host.cpp).
// The key that switches the physics view in a window.
constexpr SDL_Keycode PHYSICS_VIEW_KEY = SDLK_F3;

bool IsOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::strncmp(info.name, "opengl", 6) == 0;
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

/// Makes presents wait for `interval` blanks (0: none); false when the renderer cannot. Where a
/// renderer refuses, SDL imitates the wait with sleeps of whole milliseconds (62.5 frames a second
/// for 60 Hz): that is found out and turned off, the host's own pacing does better.
bool SetSwapInterval(SDL_Renderer* renderer, int interval) {
  if (interval <= 0) {
    SDL_RenderSetVSync(renderer, 0);
    return true;
  }
  if (IsSoftware(renderer) || SDL_RenderSetVSync(renderer, 1) != 0) {
    SDL_RenderSetVSync(renderer, 0);
    return false;
  }
  if (!IsOpenGl(renderer)) return interval == 1;
  // The renderer's context is the current one.
  if (SDL_GL_GetSwapInterval() == 0) {
    SDL_RenderSetVSync(renderer, 0);
    return false;
  }
  if (interval == 1) return true;
  if (SDL_GL_SetSwapInterval(interval) == 0 && SDL_GL_GetSwapInterval() == interval) return true;
  SDL_GL_SetSwapInterval(1);
  return false;
}

/// The most blanks per present the renderer can wait for, tried on it (and left at one blank).
int SwapIntervalsOffered(SDL_Renderer* renderer) {
  if (!SetSwapInterval(renderer, 1)) return 0;
  int most = 1;
  if (IsOpenGl(renderer))
    while (most < 4 && SetSwapInterval(renderer, most + 1)) ++most;
  SetSwapInterval(renderer, 1);
  return most;
}

int DisplayHz(SDL_Window* window) {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

int RunWindow(Scene& scene, const HostSettings& settings) {
  SDL_Window* window =
      SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                       settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
  bool screenshotFailed = false;
  {
    Graphics graphics(renderer);
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    FramePacing pacing(frequency);
    pacing.SetSwapIntervalsOffered(SwapIntervalsOffered(renderer));
    pacing.Restart(last);
    int swapInterval = 1;  // as SwapIntervalsOffered leaves it
    WindowEvents events;
    AwayWatch away;
    bool physicsView = settings.physicsView;
    // A stop asked for between frames still gets one more frame, which the screenshot shows.
    bool stopped = false;
    for (long frame = 1; (settings.frames < 0 || frame <= settings.frames) && !stopped;) {
      int displayHz = DisplayHz(window);
      FrameRateLimit limit = settings.frameRateChoice ? settings.frameRateChoice() : settings.frameRateLimit;
      Pacing plan = pacing.Plan(scene.time.targetFrameRate, scene.time.vSyncCount, displayHz, limit);
      if (plan.swapInterval != swapInterval) {
        if (!SetSwapInterval(renderer, plan.swapInterval)) {
          pacing.SetSwapIntervalsOffered(std::min(pacing.swapIntervalsOffered(), plan.swapInterval - 1));
          plan = pacing.Plan(scene.time.targetFrameRate, scene.time.vSyncCount, displayHz, limit);
          SetSwapInterval(renderer, plan.swapInterval);
        }
        swapInterval = plan.swapInterval;
      }
      scene.screen = {graphics.width(), graphics.height()};
      int windowWidth = 0, windowHeight = 0;
      SDL_GetWindowSize(window, &windowWidth, &windowHeight);
      // On a high-density display the mouse is measured in window points, the drawing in pixels.
      events.SetSizes(windowWidth, windowHeight, scene.screen.width, scene.screen.height);
      SDL_Event e;
      bool wasAway = away.away();
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) g_quit = true;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == PHYSICS_VIEW_KEY && !e.key.repeat) physicsView = !physicsView;
        away.Handle(e);
        if (events.Handle(e, scene) == WindowEvents::Action::ToggleFullScreen) {
          bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
          SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
      }
      // Told once per change, after the whole batch: opening a window may hide and show it again.
      if (away.away() && !wasAway) {
        // A press held as the application left may never see its release.
        events.Cancel(scene);
        if (!scene.applicationPaused()) scene.SetApplicationPaused(true);
      } else if (!away.away() && wasAway) {
        if (scene.applicationPaused()) scene.SetApplicationPaused(false);
        // The time away is no frame's time: the world goes on from where it stopped.
        last = SDL_GetPerformanceCounter();
        pacing.Restart(last);
      }
      if (away.away()) {
        // Nothing runs or draws while away; wake for the event that brings the application back.
        if (Stopping()) break;
        SDL_WaitEventTimeout(nullptr, 100);
        continue;
      }
      if (settings.beforeFrame) settings.beforeFrame(scene, frame);
      Uint64 now = SDL_GetPerformanceCounter();
      float dt = static_cast<float>(double(now - last) / double(frequency));
      last = now;
      scene.Frame(settings.windowFrameTime > 0 ? settings.windowFrameTime : dt);
      DrawFrame(scene, graphics, settings, frame, physicsView);
      bool lastFrame = settings.frames >= 0 && frame == settings.frames;
      stopped = Stopping();
      if ((lastFrame || stopped) && !settings.screenshotPath.empty() && !graphics.SavePng(settings.screenshotPath))
        screenshotFailed = true;
      SDL_RenderPresent(renderer);
      // In step with the display where it can be waited for; sleeping to the rate where it cannot.
      // A sleep to the microsecond, where SDL_Delay would cut it to whole milliseconds and wake early.
      if (Uint64 wait = pacing.AfterPresent(SDL_GetPerformanceCounter(), plan, displayHz))
        std::this_thread::sleep_for(std::chrono::microseconds(wait * 1'000'000 / frequency));
      ++frame;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return screenshotFailed ? SCREENSHOT_FAILED : g_exitCode.load();
}
#endif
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
bool QuitRequested() { return Stopping(); }

void LeaveApp() {
#ifdef __EMSCRIPTEN__
  // The script inside is JavaScript, which clang-format would break.
  // clang-format off
  EM_ASM({
    if (Module.skyhookLeave) Module.skyhookLeave();
  });
  // clang-format on
#endif
}

int RunHost(Scene& scene, const HostSettings& settings) {
  // A quit asked for ends the run it was asked in, not the next one in the same process.
  g_quit = false;
  g_exitCode = 0;
  if (settings.headless) setenv("SDL_VIDEODRIVER", "dummy", 0);
  // Our own handlers stop the run: SDL's only turn SIGINT and SIGTERM into an event, which a headless
  // run never pumps, and leave SIGHUP to kill the game unsaved.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // With a display but no session bus (a bare X server), libdbus would start a bus for SDL by forking a
  // helper out of this already threaded process, and leave its daemon running after the game: a fork
  // that can hang in its child (under AddressSanitizer it does, on an allocator lock another thread
  // held). Point it at no bus instead; SDL then simply goes without.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/skyhook-no-session-bus", 0);
  StopSignals stopSignals;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot start SDL: ") + SDL_GetError());
    return 1;
  }
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);
#ifdef __EMSCRIPTEN__
  // In a page the browser runs the frames: this returns only when the page's canvas cannot be used.
  int code = settings.headless ? RunHeadless(scene, settings) : web::RunBrowser(scene, settings);
#else
  int code = settings.headless ? RunHeadless(scene, settings) : RunWindow(scene, settings);
#endif
  // Quitting tells the game it goes away, so it can save.
  scene.SetApplicationPaused(true);
  // Stopped by a signal: the shell's usual code for it, after saving.
  if (int stop = StopSignals::Received()) code = 128 + stop;
  // The libraries stay up until ShutdownHost: the scene's services still hold fonts and pictures.
  return code;
}

}  // namespace engine
