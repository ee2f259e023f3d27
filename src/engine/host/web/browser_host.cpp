#include "engine/host/web/browser_host.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/host/away_watch.h"
#include "engine/host/draw_frame.h"
#include "engine/host/host.h"
#include "engine/host/web/between_frames.h"
#include "engine/host/window_events.h"
#include "engine/render/graphics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"

namespace engine::web {
namespace {

constexpr SDL_Keycode PHYSICS_VIEW_KEY = SDLK_F3;
// A screen narrower than this (CSS px) is a phone's or a small tablet's, played with a finger.
constexpr int FINGER_SCREEN_WIDTH = 1000;
// The smallest target a fingertip hits reliably, in CSS px.
constexpr float FINGER_TARGET = 44;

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
  int smoother = -1;    // the drawing detail last handed to the page (-1: none yet)
};

Browser* running = nullptr;

/// Drawing pixels per CSS pixel now.
float PixelsPerCss(const Browser& b) {
  int w = 0, h = 0;
  SDL_GetWindowSize(b.window, &w, &h);
  return w > 0 ? float(b.graphics->width()) / float(w) : 1.0f;
}

// The page chooses how many pixels to draw (see pre.js); when the player changes the detail, the
// canvas is sized again as on a resize, and SDL takes the new size.
void FollowDrawingDetail(Browser& b) {
  int smoother = b.settings.drawingDetailChoice && b.settings.drawingDetailChoice() == DrawingDetail::Smoother;
  if (smoother == b.smoother) return;
  b.smoother = smoother;
  // The script inside is JavaScript, which clang-format would break.
  // clang-format off
  EM_ASM(
      {
        Module.skyhookSmoother = !!$0;
        window.dispatchEvent(new Event('resize'));
      },
      smoother);
  // clang-format on
}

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
  // The script inside is JavaScript, which clang-format would break.
  // clang-format off
  EM_ASM({
    if (Module.skyhook) Module.skyhook.stopped = true;
  });
  // clang-format on
}

// The page's one game, for the page to stop when another tab takes the save over.
Browser* g_browser = nullptr;

bool IsPointerEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL: return true;
    default: return false;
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
  FollowDrawingDetail(b);
  b.scene.screen = {b.graphics->width(), b.graphics->height()};
  // The screen's safe-area insets (a notch, the home indicator), as the page reads them in CSS px.
  float pixels = PixelsPerCss(b);
  auto inset = [pixels](int side) {
    // The script inside is JavaScript, which clang-format would break.
    // clang-format off
    return pixels * float(EM_ASM_DOUBLE({ return Module.skyhookInsets ? Module.skyhookInsets()[$0] : 0; }, side));
    // clang-format on
  };
  ScreenSize& screen = b.scene.screen;
  screen.safeTop = inset(0);
  screen.safeRight = inset(1);
  screen.safeBottom = inset(2);
  screen.safeLeft = inset(3);
  // Buttons get a fingertip's area on a phone; with a mouse on a wide screen they keep their own.
  b.scene.Service<UiSystem>().SetMinimumTarget(
      windowWidth > 0 && windowWidth < FINGER_SCREEN_WIDTH ? FINGER_TARGET * pixels : 0);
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
  // The script inside is JavaScript, which clang-format would break.
  // clang-format off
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
  // clang-format on
  bool lastFrame = b.settings.frames >= 0 && b.frame >= b.settings.frames;
  ++b.frame;
  if (lastFrame || QuitRequested()) Stop(b);
}

}  // namespace
}  // namespace engine::web

// For the page's tests: what takes presses where, in CSS px.
extern "C" {

/// Every shown element that takes presses, as JSON: [{"name", "drawn": [x, y, w, h], "area": [...]}].
EMSCRIPTEN_KEEPALIVE const char* skyhook_pointer_areas() {
  using namespace engine::web;
  static std::string text;
  nlohmann::json areas = nlohmann::json::array();
  if (running) {
    float scale = PixelsPerCss(*running);
    auto rect = [scale](const engine::UiRect& r) {
      return nlohmann::json::array({r.x / scale, r.y / scale, r.width / scale, r.height / scale});
    };
    for (const auto& a : running->scene.Service<engine::UiSystem>().PointerAreas())
      areas.push_back({{"name", a.object->name}, {"drawn", rect(a.drawn)}, {"area", rect(a.area)}});
  }
  text = areas.dump();
  return text.c_str();
}

/// The name of the element a press at a CSS point would go to, or "".
EMSCRIPTEN_KEEPALIVE const char* skyhook_press_target(double x, double y) {
  using namespace engine::web;
  static std::string name;
  name.clear();
  if (running) {
    float scale = PixelsPerCss(*running);
    if (auto* target = running->scene.Service<engine::UiSystem>().PressTargetAt({float(x) * scale, float(y) * scale}))
      name = target->name;
  }
  return name.c_str();
}
}

namespace engine::web {

/// Called by the page when another tab takes the player's data over: the game stops here, after saving.
extern "C" EMSCRIPTEN_KEEPALIVE void skyhook_stop() {
  if (g_browser && !g_browser->stopped) Stop(*g_browser);
}

/// Called by the page once the assets it fetches after the first frame are in the file system.
extern "C" EMSCRIPTEN_KEEPALIVE void skyhook_assets_arrived() { SetAssetsComplete(true); }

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
  running = b;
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
