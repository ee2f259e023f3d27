#pragma once

namespace engine {

class Scene;
struct HostSettings;

namespace web {

/// Runs the scene in the page's canvas, one frame per animation frame of the browser. Returns only
/// when it could not start: the frames then run from the browser's own loop, and the caller's stack,
/// the scene with it, stays as it is.
int RunBrowser(Scene& scene, const HostSettings& settings);

}  // namespace web
}  // namespace engine
