#include "engine/host/web/browser_host.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "engine/core/log.h"
#include "engine/host/away_watch.h"
#include "engine/host/draw_frame.h"
#include "engine/host/host.h"
#include "engine/host/web/between_frames.h"
#include "engine/host/window_events.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"

namespace engine::web {
namespace {

constexpr SDL_Keycode PHYSICS_VIEW_KEY = SDLK_F3;

struct Browser {
  Browser(Scene& s, const HostSettings& hs) : scene(s), settings(hs) {}
  Scene& scene;
  HostSettings settings;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Graphics* graphics = nullptr;
  WindowEvents events;
  AwayWatch away;
  Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = 0;
  long frame = 1;
  // The browser calls once per refresh of the display; on a display faster than the scene's rate the
  // frames keep to the rate by skipping calls (every other one at 120 Hz), as the desktop does.
  double lastCall = 0, lastFrame = 0, callInterval = 0;
  bool physicsView = false;
  bool stopped = false;
  bool turned = false;  // held upright: the page covers the game with a hint to turn the phone
};

// A hidden page gets no more frames until it is shown: going away is dealt with as it is told, not
// at the next frame. Everything is saved and copied to the browser's storage before the page may be
// thrown away (a phone's browser kills hidden tabs without a word).
void GoAway(Browser& b) {
  b.events.Cancel(b.scene);
  if (!b.scene.applicationPaused()) b.scene.SetApplicationPaused(true);
  RunDueTasks();
  PersistSaves();
}

void ComeBack(Browser& b) {
  if (b.scene.applicationPaused()) b.scene.SetApplicationPaused(false);
  // The time away is no frame's time: the world goes on from where it stopped.
  b.last = SDL_GetPerformanceCounter();
}

int WatchAway(void* data, SDL_Event* e) {
  auto& b = *static_cast<Browser*>(data);
  switch (b.away.Handle(*e)) {
    case AwayWatch::Change::WentAway: GoAway(b); break;
    case AwayWatch::Change::CameBack: ComeBack(b); break;
    case AwayWatch::Change::None: break;
  }
  return 1;
}

const char* BeforeUnload(int, const void*, void* data) {
  GoAway(*static_cast<Browser*>(data));
  return nullptr;  // no question to the player
}

void Stop(Browser& b) {
  b.stopped = true;
  emscripten_cancel_main_loop();
  GoAway(b);
  EM_ASM({ if (Module.skyhook) Module.skyhook.stopped = true; });
}

// The page's one game, for the page to stop when another tab takes the save over.
Browser* g_browser = nullptr;

bool IsPointerEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION:
    case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEMOTION: case SDL_MOUSEWHEEL:
      return true;
    default:
      return false;
  }
}

bool SkipThisCall(Browser& b) {
  double now = emscripten_get_now();
  if (b.lastCall > 0) {
    double interval = now - b.lastCall;
    // A hidden page's pause is no refresh interval.
    if (interval < 100) b.callInterval = b.callInterval > 0 ? b.callInterval * 0.9 + interval * 0.1 : interval;
  }
  b.lastCall = now;
  FrameRateLimit limit = b.settings.frameRateChoice ? b.settings.frameRateChoice() : b.settings.frameRateLimit;
  int target = b.scene.time.targetFrameRate;
  if (limit == FrameRateLimit::Target && target > 0 && b.callInterval > 0 &&
      now - b.lastFrame < 1000.0 / target - b.callInterval * 0.5)
    return true;
  b.lastFrame = now;
  return false;
}

void Step(void* data) {
  auto& b = *static_cast<Browser*>(data);
  if (b.stopped) return;
  if (SkipThisCall(b)) return;
  Uint64 start = SDL_GetPerformanceCounter();
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(b.window, &windowWidth, &windowHeight);
  // Turned upright, the game is behind the page's hint: the player has looked away, as when a
  // window loses the focus (the game pauses and waits), though the frames go on being drawn.
  bool turned = windowHeight > windowWidth;
  if (turned != b.turned) {
    b.turned = turned;
    if (turned) b.events.Cancel(b.scene);
    b.scene.SetFocused(!turned);
  }
  b.scene.screen = {b.graphics->width(), b.graphics->height()};
  // Touches and the mouse come in page points, the drawing is in device pixels.
  b.events.SetSizes(windowWidth, windowHeight, b.scene.screen.width, b.scene.screen.height);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) RequestQuit();
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == PHYSICS_VIEW_KEY && !e.key.repeat) b.physicsView = !b.physicsView;
    // Upright, the hint is all there is: the menus behind it take no taps.
    if (turned && IsPointerEvent(e)) continue;
    b.events.Handle(e, b.scene);
  }
  if (b.away.away()) return;
  if (b.settings.beforeFrame) b.settings.beforeFrame(b.scene, b.frame);
  Uint64 now = SDL_GetPerformanceCounter();
  float dt = static_cast<float>(double(now - b.last) / double(b.frequency));
  b.last = now;
  b.scene.Frame(b.settings.windowFrameTime > 0 ? b.settings.windowFrameTime : dt);
  DrawFrame(b.scene, *b.graphics, b.settings, b.frame, b.physicsView);
  SDL_RenderPresent(b.renderer);
  RunDueTasks();
  double workMs = double(SDL_GetPerformanceCounter() - start) * 1000.0 / double(b.frequency);
  // For the page and its benchmarks: when the first frame was drawn, and what each frame cost.
  EM_ASM(
      {
        var s = Module.skyhook || (Module.skyhook = {frameMs : []});
        if (s.firstFrameMs === undefined) {
          s.firstFrameMs = performance.now();
          if (Module.onFirstFrame) Module.onFirstFrame();
        }
        s.frameMs.push($0);
        if (s.frameMs.length > 600) s.frameMs.shift();
      },
      workMs);
  bool lastFrame = b.settings.frames >= 0 && b.frame >= b.settings.frames;
  ++b.frame;
  if (lastFrame || QuitRequested()) Stop(b);
}

}  // namespace

/// Called by the page when another tab takes the player's data over: the game stops here, after saving.
extern "C" EMSCRIPTEN_KEEPALIVE void skyhook_stop() {
  if (g_browser && !g_browser->stopped) Stop(*g_browser);
}

int RunBrowser(Scene& scene, const HostSettings& settings) {
  // Touches are the pointer; SDL's imitation mouse would press a second time.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Keys go to the game only while the canvas has them, so the page's own keys keep working.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  // Sized by the page (the canvas fills it), drawn at the device's own pixels.
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), 0, 0, settings.width, settings.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    Log::Error(std::string("Cannot use the page's canvas: ") + SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    Log::Error(std::string("Cannot draw in the page (no WebGL?): ") + SDL_GetError());
    return 1;
  }
  // Both live as long as the page: the browser's loop calls Step until the page goes.
  auto* b = new Browser(scene, settings);
  b->window = window;
  b->renderer = renderer;
  b->graphics = new Graphics(renderer);
  b->physicsView = settings.physicsView;
  b->last = SDL_GetPerformanceCounter();
  g_browser = b;
  SDL_AddEventWatch(WatchAway, b);
  emscripten_set_beforeunload_callback(b, BeforeUnload);
  // One frame per animation frame: the browser keeps it in step with the display.
  emscripten_set_main_loop_arg(Step, b, 0, 1);
  return 0;
}

}  // namespace engine::web
