#pragma once
#include "engine/scene/scene.h"

namespace engine {

/// Runs a scene frame by frame with chosen frame times and injected pointer input; no window, no SDL.
class TestHost {
 public:
  Scene scene;

  /// Runs one frame of `dt` real seconds.
  void Step(float dt = 1.0f / 60.0f) { scene.Frame(dt); }
  void Steps(int count, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) scene.Frame(dt);
  }
  /// Runs frames until `seconds` of real time have passed.
  void RunFor(float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0; t < seconds - 1e-5f; t += dt) scene.Frame(dt);
  }
  /// The pointer goes down (seen by the next frame).
  void Press(Vector2 position = {}) { scene.input.Press(position); }
  void Release(Vector2 position = {}) { scene.input.Release(position); }
};

}  // namespace engine
