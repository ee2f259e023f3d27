#pragma once

namespace engine {

class Graphics;
class Scene;

/// Draws the scene's physics world (colliders, triggers, joints, the last circle cast) as thin
/// outlines over the picture, through the scene's camera. Nothing when the scene has no physics.
void DrawPhysicsOverlay(Scene& scene, Graphics& graphics);

}  // namespace engine
