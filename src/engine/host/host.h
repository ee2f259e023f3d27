#pragma once
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/host/frame_pacer.h"
#include "engine/scene/scene.h"

namespace engine {

class Graphics;

/// How many pixels a host that may choose draws: the screen's own (up to a budget), or fewer for
/// steadier frames, scaled up when shown.
enum class DrawingDetail { Sharper, Smoother };

/// How to run the frame loop.
struct HostSettings {
  std::string title = "Skyhook";
  bool headless = false;  ///< no display: draw off-screen with the software renderer
  int width = 1280;       ///< window or picture size in pixels
  int height = 720;
  long frames = -1;                        ///< stop after this many frames (-1: until quit)
  std::string screenshotPath;              ///< write a PNG of the last frame here
  float headlessFrameTime = 1.0f / 60.0f;  ///< frame time of a headless run
  /// In a window, count every frame as this many seconds instead of the time it took (0: the time it
  /// took), so a scripted run takes one fixed step a frame, as headless, and plays the same.
  float windowFrameTime = 0;
  /// Draw the physics world over the game; in a window F3 switches it on and off.
  bool physicsView = false;
  Color clearColor{0.08f, 0.09f, 0.14f, 1};
  /// On a display faster than the scene's target rate: keep to the target, or run at the display's.
  FrameRateLimit frameRateLimit = FrameRateLimit::Target;
  /// Where set, asked every frame instead of `frameRateLimit` (a setting the player may change in play).
  std::function<FrameRateLimit()> frameRateChoice;
  /// Asked every frame by a host that chooses its drawing size (the browser's); Sharper where unset.
  std::function<DrawingDetail()> drawingDetailChoice;
  /// Runs before each frame with the frame number about to run (scripted input hooks in here).
  std::function<void(Scene&, long)> beforeFrame;
  /// Runs after the scene has drawn, before the picture is shown.
  std::function<void(Scene&, Graphics&, long)> afterDraw;
};

/// Runs the scene's frame loop in a window or headless until it quits or the frame count is reached.
/// Returns the process exit code.
int RunHost(Scene& scene, const HostSettings& settings);

/// Closes the libraries RunHost opened; call once the scene that ran is gone.
void ShutdownHost();

/// Asks the running host to stop after the current frame.
void RequestQuit(int exitCode = 0);
bool QuitRequested();
/// The player went back with nothing left to close: a page goes back to the page before it; a window
/// stays (its player closes it).
void LeaveApp();

}  // namespace engine
