#pragma once
#include "engine/scene/scene.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {
class Character;
class GameManager;
class LevelManager;
class RopeSystem;
}  // namespace game

namespace app {

/// The objects of the play world that scripts, traces and tests reach for.
struct World {
  game::GameManager* gameManager = nullptr;
  game::LevelManager* levelManager = nullptr;
  game::Character* character = nullptr;
  game::RopeSystem* rope = nullptr;
  engine::Camera* camera = nullptr;
};

/// Tuning of the play world, in metres, seconds and kilograms.
struct WorldTuning {
  float gravity = -9.0f;
  float avatarMass = 0.3f;
  float avatarRadius = 0.22f;
  float fallSpeed = 2.2f;       ///< the cape's glide speed
  float aimDegrees = 58;        ///< direction of the throw, fixed by the crosshair's placement
  float viewHalfHeight = 5.2f;  ///< half the height of the view, in metres
  float viewOffsetY = 0.6f;     ///< the view's centre above the start zone's top
  /// How far above the view frame's centre the avatar may fly before the camera rises with it:
  /// its top then stays clear of the in-game display's top bar (about 1.2 m deep at 16:9).
  float viewRiseLine = 3.0f;
  /// The widest screen shape the world is laid out for (phones reach about 21:9); wider than the
  /// 16:9 view frame, such a screen shows more on both sides of it.
  float widestAspect = 21.0f / 9.0f;
};

/// Builds the play world in the scene: physics, camera and background, the avatar with its line,
/// start zone, finish, the level chains with their templates, and the game's managers.
/// Call inside an open Scene::Batch so that everything wakes with its references wired.
World BuildWorld(engine::Scene& scene, const WorldTuning& tuning = {});

}  // namespace app
