#pragma once

namespace engine {

class Graphics;
class Scene;
struct HostSettings;

/// Draws one frame of the scene: the world, the physics view when asked, the interface over both.
void DrawFrame(Scene& scene, Graphics& graphics, const HostSettings& settings, long frame, bool physicsView);

}  // namespace engine
