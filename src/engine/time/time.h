#pragma once

namespace engine {

/// Frame clocks of one scene. Scaled time is frame time times `timeScale`; unscaled time is real time.
struct Time {
  float deltaTime = 0;          ///< scaled duration of this frame
  float unscaledDeltaTime = 0;  ///< real duration of this frame
  float timeScale = 1;          ///< 0 stops scaled time, 0.5 halves it
  /// Holds scaled time at 0 without touching `timeScale` (the world waits while a menu covers it).
  bool paused = false;
  float fixedDeltaTime = 1.0f / 60.0f;   ///< length of one physics step, in scaled time
  float maximumDeltaTime = 1.0f / 3.0f;  ///< a longer frame (a hitch, a debugger) counts as this long
  double time = 0;                       ///< scaled seconds since the scene started
  double unscaledTime = 0;               ///< real seconds since the scene started
  long frameCount = 0;
  /// How far the scene is between the last physics step and the next (0..1), for smooth drawing.
  float fixedStepFraction = 0;
  int targetFrameRate = -1;  ///< -1: as fast as the display allows
  /// Blanks of the display per frame: 0 paces by `targetFrameRate` (still presented in step with
  /// the display where the host can wait for it, as out of step tears), 1 every blank, 2 every other.
  int vSyncCount = 0;
};

/// Size of the drawable area, in pixels.
struct ScreenSize {
  int width = 1920;
  int height = 1080;
  /// The edges the interface keeps clear of, in pixels (a notch, a home indicator, rounded corners);
  /// the host sets them where the screen has them.
  float safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;

  /// The part of the screen inside the safe edges.
  float safeWidth() const { return float(width) - safeLeft - safeRight; }
  float safeHeight() const { return float(height) - safeTop - safeBottom; }
};

}  // namespace engine
